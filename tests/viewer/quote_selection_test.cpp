// SPDX-License-Identifier: MIT
#include "viewer/quote_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/quote_file.h"
#include "viewer/quote_header.h"
#include "viewer/text_file.h"
#include "viewer_fixture.h"

namespace {

using viewer_test::HeaderLine;
using viewer_test::QuoteFileText;
using viewer_test::StoredQuote;

// Follows the choice of a quote from the clock to the text in LineBuffer. RandomBelow is checked
// on fixed seeds; SeedFromClock and PickQuote run against a simulated clock and disk, which makes
// the pick predictable. PickQuote expects the file to be open with its header line already read,
// and it takes the number of quotes from QuoteHeader.
TEST(RandomBelow, StepsTheSeedAndTakesTheUpperProduct) {
  qot::RandomSeed = 0;
  EXPECT_EQ(qot::RandomBelow(10), 0);
  EXPECT_EQ(qot::RandomSeed, 1u);
  // The seed becomes seed * 08088405h + 1, and the result is the upper half of seed * limit:
  // 08088406h * 100 / 2^32 is 3.1, so 3.
  EXPECT_EQ(qot::RandomBelow(100), 3);  // seed 08088406h
  EXPECT_EQ(qot::RandomSeed, 0x08088406u);
  EXPECT_EQ(qot::RandomBelow(100), 86);  // seed DC6DAC1Fh
  EXPECT_EQ(qot::RandomBelow(0), 0);
  qot::RandomSeed = 0x4D60AE66u;  // steps to FFFFFFFFh, the largest state
  // Even the largest state stays below the limit.
  EXPECT_EQ(qot::RandomBelow(65535), 65534);
}

class SeedAndPick : public viewer_test::SimTest {
 protected:
  // Leaves the text file open after its header, as the run does.
  void StartOn(const std::string& content, std::uint16_t count) {
    sim::AddFile("QUOTES.QOT", content);
    qot::QuoteFileName = std::string_view("quotes.qot");
    qot::QuoteHeader.QuoteCount = count;
    qot::OpenTextFile("quotes.qot", qot::CallSite::HeaderOpen);
    // Moves past the header, so that the next line read is quote 1.
    qot::ReadTextLine(qot::CallSite::HeaderRead);
  }
};

TEST_F(SeedAndPick, SeedsFromTheTimeOfDay) {
  sim::SetTimeOfDay({12, 34, 56, 78});
  qot::SeedFromClock();
  // Seconds and hundredths form the upper half (56 = 38h, 78 = 4Eh), hours and minutes the lower
  // (12 = 0Ch, 34 = 22h).
  EXPECT_EQ(qot::RandomSeed, 0x384E0C22u);
}

TEST_F(SeedAndPick, PicksTheQuoteTheClockChooses) {
  const std::vector<std::string> quotes = {StoredQuote({"one"}), StoredQuote({"two"}),
                                           StoredQuote({"three"})};
  sim::SetTimeOfDay({12, 34, 56, 78});  // RandomBelow(3) gives 2
  StartOn(QuoteFileText(HeaderLine("3"), quotes), 3);
  qot::PickQuote();
  // QuoteIndex counts from 1, so it is the random number plus one.
  EXPECT_EQ(qot::QuoteIndex, 3);
  EXPECT_EQ(qot::LineBuffer.View(), quotes[2]);
  EXPECT_EQ(sim::OpenHandleCount(), 0);
}

// With a limit of 0 or 1 the upper half of the product is 0 whatever the seed, which makes the
// index 1.
TEST_F(SeedAndPick, CountOneOrZeroAlwaysShowsQuoteOne) {
  for (const std::uint16_t count : {std::uint16_t{0}, std::uint16_t{1}})
    for (const std::uint8_t second : {0, 17, 59}) {
      sim::ResetDos();
      sim::SetTimeOfDay({23, 59, second, 99});
      StartOn(QuoteFileText(HeaderLine("1"), {StoredQuote({"only"}), StoredQuote({"never"})}),
              count);
      qot::PickQuote();
      EXPECT_EQ(qot::QuoteIndex, 1);
      EXPECT_EQ(qot::LineBuffer.View(), StoredQuote({"only"}));
    }
}

TEST_F(SeedAndPick, AQuoteMissingFromTheFileIsEmpty) {
  sim::SetTimeOfDay({12, 34, 56, 78});  // RandomBelow(10) gives 7, RandomBelow(65535) 51414
  for (const std::uint16_t count : {std::uint16_t{10}, std::uint16_t{65535}}) {
    sim::ResetDos();
    sim::SetTimeOfDay({12, 34, 56, 78});
    StartOn(QuoteFileText(HeaderLine("10"), {StoredQuote({"a"}), StoredQuote({"b"})}), count);
    qot::PickQuote();
    // The number is kept although the file ends after two quotes; reading on past the end leaves
    // the buffer empty.
    EXPECT_EQ(qot::QuoteIndex, count == 10 ? 8 : 51415);
    EXPECT_TRUE(qot::LineBuffer.Empty());
  }
}

}  // namespace
