#pragma once
// The random choice of one quote and the read of its line.

#include <cstdint>

namespace qot {

/// State of the random number generator.
extern std::uint32_t RandomSeed;
/// The chosen quote number, 1-based (1..65535).
extern std::uint16_t QuoteIndex;

/// RandomSeed := second * 2^24 + hundredths * 2^16 + hour * 2^8 + minute of
/// the time of day.
void SeedFromClock();

/// Steps RandomSeed (x 134775813 + 1, modulo 2^32) and gives the upper 32
/// bits of RandomSeed * n: a number in 0..n-1, and 0 when n is 0.
std::uint16_t RandomBelow(std::uint16_t n);

/// Seeds from the clock, chooses QuoteIndex out of QuoteCount, reopens the
/// text file, reads quote QuoteIndex into LineBuffer (empty when the file
/// has no such line) and closes the file. A failed call ends the run.
void PickQuote();

}  // namespace qot
