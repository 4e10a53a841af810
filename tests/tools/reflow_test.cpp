// SPDX-License-Identifier: MIT
// Refilling paragraphs to a width.

#include "text/reflow.h"

#include <gtest/gtest.h>

#include <sstream>

#include "source_conversion.h"

namespace qotmake {
namespace {

// The quote of `text`, one source line per line, and its display lines.
struct Lines {
  RawQuote quote;
  DisplayText text;
};

Lines LinesOf(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) lines.quote.AddLine(line, ++number);
  Conversion conversion;
  ConvertQuote(lines.quote, "s", conversion, lines.text);
  return lines;
}

DisplayText Reflow(const Lines& lines, std::size_t width, bool compact = false) {
  DisplayText out;
  Reflow(lines.text, width, compact, out);
  return out;
}

std::string TextOf(const DisplayText& text) {
  std::string all;
  for (const std::string& line : text.ShownLines()) all += line + '\n';
  return all;
}

struct Case {
  const char* name;
  std::string input;
  std::size_t width;
  std::string expected;
};

class ReflowTest : public testing::TestWithParam<Case> {};

TEST_P(ReflowTest, Refills) {
  const Case& c = GetParam();
  EXPECT_EQ(TextOf(Reflow(LinesOf(c.input), c.width)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReflowTest,
    testing::Values(
        // A fortune whose lines are a little too wide: the whole paragraph is
        // refilled (not each line broken on its own), the attribution stays.
        Case{"ragged_paragraph",
             "At ebb tide I wrote a line upon the sand, and gave it all my heart and all\n"
             "my soul.  At flood tide I returned to read what I had inscribed and found my\n"
             "ignorance upon the shore.\n"
             "\t\t-- Kahlil Gibran\n",
             70,
             "At ebb tide I wrote a line upon the sand, and gave it all my heart and\n"
             "all my soul. At flood tide I returned to read what I had inscribed and\n"
             "found my ignorance upon the shore.\n"
             "                -- Kahlil Gibran\n"},
        // Verse whose lines fit stays line for line, blank lines included.
        Case{"verse_stays", "Roses are red,\nViolets are blue,\n\n  Indented line\n", 70,
             "Roses are red,\nViolets are blue,\n\n  Indented line\n"},
        // A narrower width refills what no longer fits; an indented line
        // keeps its indent on the lines it breaks into.
        Case{"width_and_indent", "one two three four\n    five six seven eight\n", 12,
             "one two\nthree four\n    five six\n    seven\n    eight\n"},
        // An attribution too wide by its indent moves left just enough.
        Case{"attribution_moves_left",
             "\t\t-- Dr. Martin Schwarzschild, 1962, in \"The History of Manned Space\"\n", 70,
             "   -- Dr. Martin Schwarzschild, 1962, in \"The History of Manned Space\"\n"},
        // A word wider than the line is cut; spaces between words collapse.
        Case{"long_word", "ab  cdefghijkl mn\n", 5, "ab\ncdefg\nhijkl\nmn\n"},
        // A paragraph whose first line fits and a later one does not.
        Case{"later_line_too_wide", "aa\nbbb ccc ddd\n", 7, "aa bbb\nccc ddd\n"},
        // Paragraphs are refilled each on its own.
        Case{"two_paragraphs", "aaa bbb ccc\nddd\n\neee fff\n", 7,
             "aaa bbb\nccc ddd\n\neee fff\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Reflow, CompactKeepsTheIndentOnTheFirstLineOnly) {
  const auto lines = LinesOf("    aaa bbb ccc ddd\n");
  EXPECT_EQ(TextOf(Reflow(lines, 11)), "    aaa bbb\n    ccc ddd\n");
  EXPECT_EQ(TextOf(Reflow(lines, 11, /*compact=*/true)), "    aaa bbb\nccc ddd\n");
}

// The builder refills once when the compact form cannot differ, so the
// prediction must match what the two refills make, for every table row and
// for indents too deep to keep.
TEST_P(ReflowTest, CompactDiffersExactlyWhenPredicted) {
  const Case& c = GetParam();
  const auto lines = LinesOf(c.input);
  EXPECT_EQ(CompactReflowDiffers(lines.text, c.width),
            TextOf(Reflow(lines, c.width)) != TextOf(Reflow(lines, c.width, /*compact=*/true)));
}

TEST(Reflow, CompactDiffersExactlyWhenPredictedForIndents) {
  const struct {
    const char* input;
    std::size_t width;
  } cases[] = {
      {"    aaa bbb ccc ddd\n", 11},      // indent kept on every line: differs
      {"        aaa bbb ccc ddd\n", 11},  // indent over half the width, dropped
      {"    aaa bbb\n", 11},              // fits as it is
      {"     aaa bbb\n", 11},             // fits once moved left
      {"aaa bbb ccc ddd\n    eee\n", 7},  // only the unindented paragraph breaks
  };
  for (const auto& c : cases) {
    const auto lines = LinesOf(c.input);
    EXPECT_EQ(CompactReflowDiffers(lines.text, c.width),
              TextOf(Reflow(lines, c.width)) != TextOf(Reflow(lines, c.width, true)))
        << c.input;
  }
}

TEST(Reflow, JoinedCellsKeepTheirSourcePlace) {
  const Lines source = LinesOf(
      "aaaa b\xC3\xA9"
      "bb\n  cc\n  dd \xE2\x80\xA6 ee\n");
  const DisplayText lines = Reflow(source, 7);
  ASSERT_EQ(TextOf(lines),
            "aaaa\nb\x82"
            "bb\n  cc\n  dd\n  ...\n  ee\n");
  const struct {
    std::size_t line, index;
    const char* place;
  } cases[] = {
      {1, 0, "s:1:6"},                    // the word moved to a line of its own
      {1, 2, "s:1:8"},                    // after a two-byte letter: columns count characters
      {1, 4, "s:1:10"},                   // past the end: the column after the last character
      {2, 0, "s:2:1"},                    // a line that fits stays, spaces and all
      {3, 2, "s:3:3"},  {4, 0, "s:3:6"},  // a kept indent stands where the word it opens came from
      {4, 3, "s:3:6"},                    // all three dots come from the ellipsis
  };
  for (const auto& c : cases)
    EXPECT_EQ(lines.At(c.line, c.index, source.quote, "s").ToString(), c.place)
        << c.line << ":" << c.index;
}

// Words are found eight cells a step: a space anywhere in or past a block.
TEST(Reflow, FindsEveryWordWhereverItsSpaceFalls) {
  for (std::size_t k = 1; k <= 20; ++k) {
    const std::string a(k, 'a'), b(k + 3, 'b'), c(2, 'c');
    const Lines lines = LinesOf(a + " " + b + "  " + c + "\n");
    EXPECT_EQ(TextOf(Reflow(lines, k + 3)), a + "\n" + b + "\n" + c + "\n") << k;
  }
}

TEST(Reflow, OneLongLineIsLinear) {
  // 1 MB in one line: refilling must not move the rest of the line for
  // every piece it cuts off (that took minutes).
  std::string text;
  while (text.size() < (std::size_t{1} << 20)) text += "lorem ipsum dolor sit amet ";
  const Lines lines = LinesOf(text);
  const DisplayText pieces = Reflow(lines, 70);
  EXPECT_GT(pieces.LineCount(), (std::size_t{1} << 20) / 70);
  for (std::size_t l = 0; l < pieces.LineCount(); ++l) ASSERT_LE(pieces.Width(l), 70u);
}

}  // namespace
}  // namespace qotmake
