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

namespace {

// (a + b) mod m for a, b < m, without the sum passing 2^64.
std::uint64_t AddModulo(std::uint64_t a, std::uint64_t b, std::uint64_t m) { return a >= m - b ? a - (m - b) : a + b; }

// (a x factor) mod m for a < m, by doubling and adding over the factor's 32
// bits: the product itself may need 96, and not every target has a type that
// wide.
std::uint64_t MultiplyModulo(std::uint64_t a, std::uint32_t factor, std::uint64_t m) {
  std::uint64_t result = 0;
  for (std::uint32_t bit = std::uint32_t{1} << 31; bit != 0; bit >>= 1) {
    result = AddModulo(result, result, m);
    if (factor & bit) result = AddModulo(result, a, m);
  }
  return result;
}

}  // namespace

std::uint64_t DailyQuote(std::int64_t day, std::uint64_t total) {
  if (total == 0) return 0;
  constexpr std::uint32_t Step = 2654435761u;
  // Taken modulo first, so days before 1970 count alike.
  const auto signedTotal = static_cast<std::int64_t>(total);
  const auto dayInCycle = static_cast<std::uint64_t>(((day % signedTotal) + signedTotal) % signedTotal);
  return MultiplyModulo(dayInCycle, Step, total);
}

QuoteSpot SpotOf(const std::vector<std::uint16_t>& counts, std::uint64_t index) {
  for (std::size_t file = 0; file < counts.size(); ++file) {
    if (index < counts[file]) return {file, static_cast<std::uint16_t>(index + 1)};
    index -= counts[file];
  }
  return {};
}

}  // namespace qotprint
