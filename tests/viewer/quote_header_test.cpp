// SPDX-License-Identifier: MIT
#include "viewer/quote_header.h"

#include <gtest/gtest.h>

#include <string>

#include "viewer/text_file.h"
#include "viewer_fixture.h"

namespace {

using viewer_test::Sep;
using viewer_test::Signature;

// Covers the two steps that turn a quote file's first line into the header record: ParseNumber for
// a single numeric field, and ParseQuoteHeader, which cuts the whole line into fields. Both are
// run over tables of inputs and expected values. The header tests need no file, because the parser
// takes its line from LineBuffer and leaves its result in the global QuoteHeader, which keeps its
// values from one case to the next.
TEST(ParseNumber, FollowsTheNumberRule) {
  const struct {
    const char* field;
    // The low 16 bits of the 32-bit number, read as signed: 2147483647 is 7FFFFFFFh, whose low
    // half FFFFh is -1, and -2147483647 is 80000001h, which gives 1. Malformed or out-of-range
    // text gives 0, not an error.
    std::int16_t value;
  } cases[] = {
      {"5", 5},
      {"  15", 15},  // leading spaces are skipped
      {"\t15", 0},   // a tab is not
      {"15 ", 0},    // a trailing space makes it malformed
      {"+7", 7},
      {"-7", -7},
      {"$0F", 15},
      {"$0f", 15},
      {"-$10", -16},
      {"$FFFF", -1},
      {"65537", 1},  // low 16 bits of the 32-bit value
      {"32768", -32768},
      {"2147483647", -1},
      {"-2147483647", 1},
      {"2147483649", 0},  // outside the signed 32-bit range
      {"-2147483649", 0},
      {"$FFFFFFFF", -1},
      {"$00000000FFFF", -1},  // leading zeros do not count as bits
      {"$100000001", 0},      // needs more than 32 bits
      {"", 0},
      {"   ", 0},
      {"+", 0},
      {"-", 0},
      {"$", 0},
      {"-$", 0},
      {"$-1", 0},
      {"1a", 0},
      {"12\t", 0},
      {"+-1", 0},
      {" - 1", 0},
      {"$G", 0},
      {"0012", 12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qot::ParseNumber(c.field), c.value) << '"' << c.field << '"';
}

// One header line and the record expected from it. A field counts only when a separator follows
// it; whatever is left after the last separator used goes to the footer. So a line ending in "3",
// separator, "4" gives TextBack 0 and the footer "4".
struct HeaderCase {
  const char* what;
  std::string line;
  // Unsigned, unlike the colours: a stored -1 is expected as 65535.
  std::uint16_t count;
  std::int16_t frameFore, frameBack, textFore, textBack;
  std::string title, footer;
};

TEST(ParseQuoteHeader, TakesFieldsAndTreatsMissingSeparators) {
  // Long enough that the footer and its inner separators pass the limit of 70 characters.
  const std::string footer70(70, 'f');
  const HeaderCase cases[] = {
      {"all eight fields",
       Signature + Sep + "5" + Sep + "15" + Sep + "1" + Sep + "14" + Sep + "4" + Sep + "My title" +
           Sep + "My footer",
       5, 15, 1, 14, 4, "My title", "My footer"},
      {"empty title between two separators",
       Signature + Sep + "5" + Sep + "15" + Sep + "1" + Sep + "14" + Sep + "4" + Sep + Sep + "Foot",
       5, 15, 1, 14, 4, "", "Foot"},
      {"stops after the sixth separator",
       Signature + Sep + "3" + Sep + "1" + Sep + "2" + Sep + "3" + Sep + "4" + Sep, 3, 1, 2, 3, 4,
       "", ""},
      {"field 6 without separator becomes the footer",
       Signature + Sep + "3" + Sep + "1" + Sep + "2" + Sep + "3" + Sep + "4", 3, 1, 2, 3, 0, "",
       "4"},
      {"title without separator becomes the footer",
       Signature + Sep + "3" + Sep + "1" + Sep + "2" + Sep + "3" + Sep + "4" + Sep + "Only", 3, 1,
       2, 3, 4, "", "Only"},
      {"footer keeps its separators, cut at 70",
       Signature + Sep + "1" + Sep + "1" + Sep + "2" + Sep + "3" + Sep + "4" + Sep + "T" + Sep +
           "a" + Sep + "b" + footer70,
       1, 1, 2, 3, 4, "T", ("a" + Sep + "b" + footer70).substr(0, 70)},
      {"title cut at 70",
       Signature + Sep + "1" + Sep + "1" + Sep + "2" + Sep + "3" + Sep + "4" + Sep +
           std::string(80, 't') + Sep + "F",
       1, 1, 2, 3, 4, std::string(70, 't'), "F"},
      {"empty number fields read as 0",
       Signature + Sep + Sep + Sep + Sep + Sep + Sep + "T" + Sep + "F", 0, 0, 0, 0, 0, "T", "F"},
      {"negative count is unsigned",
       Signature + Sep + "-1" + Sep + "1" + Sep + "2" + Sep + "3" + Sep + "4" + Sep, 65535, 1, 2, 3,
       4, "", ""},
      {"no separator at all: the whole line is the footer", Signature + "junk", 0, 0, 0, 0, 0, "",
       Signature + "junk"},
      {"empty line", "", 0, 0, 0, 0, 0, "", ""},
  };
  for (const HeaderCase& c : cases) {
    // Old text that must be gone afterwards, also when the line has no title or footer field. The
    // numbers need no such preset: TextBack is 4 after the third case, and the fourth expects 0.
    qot::QuoteHeader.Title = std::string_view("stale");
    qot::QuoteHeader.Footer = std::string_view("stale");
    qot::LineBuffer = c.line;
    qot::ParseQuoteHeader();
    const qot::QuoteHeaderRecord& h = qot::QuoteHeader;
    EXPECT_EQ(h.QuoteCount, c.count) << c.what;
    EXPECT_EQ(h.FrameFore, c.frameFore) << c.what;
    EXPECT_EQ(h.FrameBack, c.frameBack) << c.what;
    EXPECT_EQ(h.TextFore, c.textFore) << c.what;
    EXPECT_EQ(h.TextBack, c.textBack) << c.what;
    EXPECT_EQ(h.Title.View(), c.title) << c.what;
    EXPECT_EQ(h.Footer.View(), c.footer) << c.what;
  }
}

}  // namespace
