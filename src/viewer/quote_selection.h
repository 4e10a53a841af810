// SPDX-License-Identifier: MIT
#pragma once
// The random choice of one quote and the read of its line.

#include <cstdint>
#include <string_view>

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

/// Seeds from the clock and chooses a quote number out of QuoteCount:
/// 1..QuoteCount, and 1 when QuoteCount is 0.
std::uint16_t ChooseQuote();

/// Opens the quote file `name` as text, reads quote `index` (1..65535) into
/// LineBuffer (empty when the file has no such line) and closes the file. A
/// failed call ends the run.
void ReadQuoteLine(std::string_view name, std::uint16_t index);

/// Sets QuoteIndex by ChooseQuote, closes the text file still open from the
/// header and reads quote QuoteIndex with ReadQuoteLine.
void PickQuote();

}  // namespace qot
