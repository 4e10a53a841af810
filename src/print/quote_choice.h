// SPDX-License-Identifier: MIT
#pragma once
// Which quote of one or more quote files is printed: one at random, the
// day's, or a given one. Quotes are numbered across the files in the order
// given, each file's quotes in their own order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qotprint {

/// A quote in one of several files: the file's 0-based place in the list
/// and the quote's 1-based number in that file.
struct QuoteSpot {
  std::size_t file = 0;
  std::uint16_t quote = 1;
};

/// The number of days from 1970-01-01 to the calendar date `year`-`month`
/// (1..12)-`day` (1..31) of the proleptic Gregorian calendar; negative
/// before 1970.
std::int64_t DayNumber(std::int64_t year, unsigned month, unsigned day);

/// The 0-based quote of the day `day` (a DayNumber) out of `total` quotes:
/// (day x 2654435761) mod total. The factor is a prime above the total of up
/// to 40,000 files, so consecutive days never share a quote (when there are
/// two or more) and every quote comes round once in `total` days. 0 when
/// `total` is 0.
std::uint64_t DailyQuote(std::int64_t day, std::uint64_t total);

/// Where the 0-based quote `index` of all the files lies, given each file's
/// quote count in `counts`; when the files hold no quote at all (or `index`
/// is past them), quote 1 of the first file, which the viewer shows for a
/// file that counts none.
QuoteSpot SpotOf(const std::vector<std::uint16_t>& counts, std::uint64_t index);

}  // namespace qotprint
