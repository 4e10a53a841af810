// SPDX-License-Identifier: MIT
#include "viewer/quote_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/quote_header.h"
#include "viewer/text_file.h"
#include "viewer_fixture.h"

namespace {

using viewer_test::Sep;
using viewer_test::StoredQuote;

// Feeds stored quote text through SplitQuote and hands back the lines it leaves in the globals;
// the tests below compare these, and then the box position that LayoutQuoteBox works out from
// title, footer and line lengths. Splitting and layout share LineCount and QuoteLines, and only
// the first LineCount entries count, since later ones may hold text from an earlier quote.
std::vector<std::string> SplitLines(const std::string& stored) {
  qot::LineBuffer = stored;
  qot::SplitQuote();
  std::vector<std::string> lines;
  for (int i = 0; i < qot::LineCount; ++i)
    lines.emplace_back(qot::QuoteLines[static_cast<std::size_t>(i)].View());
  return lines;
}

// A separator ends a line, so one at the very end adds nothing, while one at the start or after
// another yields an empty line.
TEST(SplitQuote, CutsAtSeparatorsAndRestoresCharacters) {
  const struct {
    const char* what;
    std::string stored;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty quote", "", {}},
      {"one line", StoredQuote({"Hello"}), {"Hello"}},
      {"only a separator", Sep, {""}},
      {"separator at the start", Sep + StoredQuote({"a"}), {"", "a"}},
      {"two separators in a row", StoredQuote({"a", "", "b"}), {"a", "", "b"}},
      {"separator at the end adds no line", StoredQuote({"a"}) + Sep, {"a"}},
      {"a line of 75 is cut to 70",
       StoredQuote({std::string(75, 'q'), "z"}),
       {std::string(70, 'q'), "z"}},
      {"restores every shown byte",
       StoredQuote({"\x01\x7F\x80\xB2\xFF ~"}),
       {"\x01\x7F\x80\xB2\xFF ~"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitLines(c.stored), c.lines) << c.what;
    // Splitting uses up the buffer, also when a line was cut or the quote was empty.
    EXPECT_TRUE(qot::LineBuffer.Empty()) << c.what;
  }
}

TEST(SplitQuote, KeepsAtMost21LinesAndDropsTheRest) {
  std::vector<std::string> shown;
  // Single characters from "A" on, so that a line's text tells its place: the 21st is "U".
  for (int i = 0; i < 30; ++i) shown.push_back(std::string(1, static_cast<char>('A' + i)));
  const std::vector<std::string> lines = SplitLines(StoredQuote(shown));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines.front(), "A");
  EXPECT_EQ(lines.back(), "U");
  // 13 display lines (12 separators) are all kept.
  EXPECT_EQ(SplitLines(std::string(12, '\x02')).size(), 12u);
  // Text after the last separator is a line of its own, the 13th here.
  EXPECT_EQ(SplitLines(std::string(12, '\x02') + "x").size(), 13u);
}

// Sets texts of the given lengths and runs the layout; only the lengths matter to the tests.
// `lineLengths` must not have more entries than QuoteLines has room for.
void LayOut(std::size_t titleLength, std::size_t footerLength,
            const std::vector<std::size_t>& lineLengths) {
  qot::QuoteHeader.Title = std::string(titleLength, 't');
  qot::QuoteHeader.Footer = std::string(footerLength, 'f');
  qot::LineCount = static_cast<std::int16_t>(lineLengths.size());
  for (std::size_t i = 0; i < lineLengths.size(); ++i)
    qot::QuoteLines[i] = std::string(lineLengths[i], 'l');
  qot::LayoutQuoteBox();
}

TEST(LayoutQuoteBox, PlacesRowsByLineCount) {
  const struct {
    std::size_t lines;
    // The height is the line count plus 4, for two borders and two blank rows. With 2 lines that
    // is 6, and of the 19 free rows 10 go above and 9 below: rows 11 to 16.
    std::int16_t top, bottom;
  } cases[] = {{0, 12, 15}, {1, 11, 15}, {2, 11, 16}, {3, 10, 16}, {10, 7, 20}, {21, 1, 25}};
  for (const auto& c : cases) {
    LayOut(0, 0, std::vector<std::size_t>(c.lines, 1));
    EXPECT_EQ(qot::QuoteBox.BoxTop, c.top) << c.lines;
    EXPECT_EQ(qot::QuoteBox.BoxBottom, c.bottom) << c.lines;
  }
}

TEST(LayoutQuoteBox, PlacesColumnsByTheWidestText) {
  const struct {
    const char* what;
    std::size_t title, footer;
    std::vector<std::size_t> lines;
    // `width` is the widest of title, footer and lines, and `longest` looks at the lines alone;
    // `pad` is half their difference, rounded down. For 8 over 5 that is 3 / 2 = 1. The box is
    // `width` + 4 columns wide, and an odd free column stays on the right: width 7 takes 11 of 80,
    // leaving 34 to the left and 35 to the right.
    std::int16_t width, longest, pad, left, right;
  } cases[] = {
      {"nothing at all", 0, 0, {}, 0, 0, 0, 39, 42},
      {"one character", 0, 0, {1}, 1, 1, 0, 38, 42},
      {"title over short lines", 30, 0, {10, 4}, 30, 10, 10, 24, 57},
      {"footer widest", 5, 31, {10}, 31, 10, 10, 23, 57},
      {"a full line, no titles", 0, 0, {70}, 70, 70, 0, 4, 77},
      {"odd leftover goes right", 8, 0, {5}, 8, 5, 1, 35, 46},
      {"title of 7 over 3 and 5", 7, 0, {3, 5}, 7, 5, 1, 35, 45},
      {"line widest", 3, 3, {20, 40}, 40, 40, 0, 19, 62},
  };
  for (const auto& c : cases) {
    LayOut(c.title, c.footer, c.lines);
    EXPECT_EQ(qot::BoxWidth, c.width) << c.what;
    EXPECT_EQ(qot::LongestLine, c.longest) << c.what;
    EXPECT_EQ(qot::LinePad, c.pad) << c.what;
    EXPECT_EQ(qot::QuoteBox.BoxLeft, c.left) << c.what;
    EXPECT_EQ(qot::QuoteBox.BoxRight, c.right) << c.what;
  }
}

}  // namespace
