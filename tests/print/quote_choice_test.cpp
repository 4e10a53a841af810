// SPDX-License-Identifier: MIT
#include "print/quote_choice.h"

#include <gtest/gtest.h>

#include <set>

namespace qotprint {
namespace {

// Checks the arithmetic that leads from a date to one quote in a list of files. DayNumber turns a
// date into a day count, DailyQuote maps that count to an index below the total, and SpotOf turns
// an index into a file and a quote number within it. Indexes and files count from 0, quotes from
// 1.
TEST(DayNumber, CountsDaysFrom1970AcrossLeapRules) {
  struct Case {
    std::int64_t year;
    unsigned month, day;
    std::int64_t number;
  };
  // The two days of 2000 are consecutive because that year has a 29 February. 1 March 1900 is 59
  // days after 1 January, 31 + 28, since 1900 has none.
  const Case cases[] = {
      {1970, 1, 1, 0},       {1969, 12, 31, -1},    {2000, 2, 29, 11016}, {2000, 3, 1, 11017},
      {2024, 2, 29, 19782},  {2026, 12, 17, 20804}, {1900, 3, 1, -25508}, {2100, 3, 1, 47541},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayNumber(c.year, c.month, c.day), c.number) << c.year << '-' << c.month << '-' << c.day;
}

TEST(DailyQuote, NextDayDiffersAndEveryQuoteComesRound) {
  for (const std::uint64_t total : {2u, 3u, 31u, 1000u, 65535u, 131070u}) {
    std::set<std::uint64_t> seen;
    // As many consecutive days as there are quotes: with each index below the total, a set of that
    // size means no quote repeats or is left out.
    for (std::int64_t day = 20000; day < 20000 + static_cast<std::int64_t>(total); ++day) {
      const std::uint64_t quote = DailyQuote(day, total);
      ASSERT_LT(quote, total);
      ASSERT_NE(quote, DailyQuote(day + 1, total)) << "total " << total << ", day " << day;
      seen.insert(quote);
    }
    EXPECT_EQ(seen.size(), total) << "total " << total;
  }
}

TEST(DailyQuote, IsTheDayTimesTheFactorModuloTheTotal) {
  // (day mod total) x 2654435761 mod total, worked out with unbounded
  // integers: totals large enough that a factor off by a few gives another
  // quote, and from total 6949403088 on, products past 64 bits.
  struct Case {
    std::int64_t day;
    std::uint64_t total, quote;
  };
  // A negative day is first brought into 0..total-1: -1 with 7 quotes becomes 6, the factor leaves
  // 5, and 30 mod 7 is 2.
  const Case cases[] = {
      {20804, 7, 0},
      {-1, 7, 2},
      {20000, 1000003, 954335},
      {20805, 196605, 143970},
      {20805, 2621400000, 502207605},
      {-1, 123457, 13196},
      {-20805, 2621400000, 2119192395},
      {6949403087, 6949403088, 4294967327},  // the last product below 2^64
      {6949403088, 6949403089, 4294967328},  // the first one above
      {-1, 6949403089, 4294967328},
      {1099511627775, 1099511627776, 1096857192015},
      {-1, 4611686018427387904, 4611686015772952143},
      {INT64_MAX, 4611686018427387904, 4611686015772952143},
      {INT64_MIN, 4611686018427387903, 4611686013118516381},
      {20804, 4611686018427387847, 55222881571844},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DailyQuote(c.day, c.total), c.quote) << "day " << c.day << ", total " << c.total;
}

TEST(DailyQuote, DaysBefore1970AndNoQuotes) {
  EXPECT_LT(DailyQuote(-12345, 7), 7u);
  EXPECT_EQ(DailyQuote(-1, 7), DailyQuote(6, 7));
  EXPECT_EQ(DailyQuote(123, 1), 0u);
  EXPECT_EQ(DailyQuote(123, 0), 0u);
}

TEST(SpotOf, FindsTheFileAndItsQuote) {
  const std::vector<std::uint16_t> counts = {2, 0, 3};
  struct Case {
    std::uint64_t index;
    std::size_t file;
    std::uint16_t quote;
  };
  // With counts 2, 0, 3, index 2 passes the first file and the empty one and lands on quote 1 of
  // file 2. Index 5 equals the sum and wraps to the start.
  const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 2, 1}, {4, 2, 3}, {5, 0, 1}};
  for (const Case& c : cases) {
    const QuoteSpot spot = SpotOf(counts, c.index);
    EXPECT_EQ(spot.file, c.file) << c.index;
    EXPECT_EQ(spot.quote, c.quote) << c.index;
  }
  EXPECT_EQ(SpotOf({0, 0}, 0).quote, 1);
}

}  // namespace
}  // namespace qotprint
