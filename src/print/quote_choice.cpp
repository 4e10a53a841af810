// SPDX-License-Identifier: MIT
#include "print/quote_choice.h"

namespace qotprint {

// The days-from-civil count: years start in March, so the leap day falls at
// the end of a year, and eras of 400 years repeat exactly.
std::int64_t DayNumber(std::int64_t year, unsigned month, unsigned day) {
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::uint64_t DailyQuote(std::int64_t day, std::uint64_t total) {
  if (total == 0) return 0;
  __extension__ using Wide = unsigned __int128;  // the product of two 64-bit numbers
  constexpr std::uint64_t Step = 2654435761u;
  // Taken modulo first, so days before 1970 count alike.
  const auto signedTotal = static_cast<std::int64_t>(total);
  const auto dayInCycle = static_cast<std::uint64_t>(((day % signedTotal) + signedTotal) % signedTotal);
  return static_cast<std::uint64_t>((static_cast<Wide>(dayInCycle) * Step) % total);
}

QuoteSpot SpotOf(const std::vector<std::uint16_t>& counts, std::uint64_t index) {
  for (std::size_t file = 0; file < counts.size(); ++file) {
    if (index < counts[file]) return {file, static_cast<std::uint16_t>(index + 1)};
    index -= counts[file];
  }
  return {};
}

}  // namespace qotprint
