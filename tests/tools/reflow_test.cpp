// Refilling paragraphs to a width.

#include "reflow.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qotmake {
namespace {

std::vector<TextLine> LinesOf(const std::string& text) {
  std::vector<TextLine> lines;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(ConvertLine(line, SourceLocation{"s", ++number, 1}));
    TrimTrailingSpaces(lines.back());
  }
  return lines;
}

std::string TextOf(const std::vector<TextLine>& lines) {
  std::string text;
  for (const TextLine& line : lines) text += line.Shown() + '\n';
  return text;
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
  EXPECT_EQ(CompactReflowDiffers(lines, c.width),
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
    EXPECT_EQ(CompactReflowDiffers(lines, c.width),
              TextOf(Reflow(lines, c.width)) != TextOf(Reflow(lines, c.width, true)))
        << c.input;
  }
}

TEST(Reflow, JoinedCellsKeepTheirSourcePlace) {
  const auto lines = Reflow(LinesOf("aaaa bbbb\ncc\n"), 7);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].Shown(), "bbbb cc");
  EXPECT_EQ(lines[1].At(5).ToString(), "s:2:1");
}

TEST(Reflow, OneLongLineIsLinear) {
  // 1 MB in one line: refilling must not move the rest of the line for
  // every piece it cuts off (that took minutes).
  std::string text;
  while (text.size() < (std::size_t{1} << 20)) text += "lorem ipsum dolor sit amet ";
  TextLine line;
  line.where = SourceLocation{"s", 1, 1};
  line.cells.reserve(text.size());
  for (char c : text) line.cells.push_back({static_cast<std::uint8_t>(c), 1, 1});
  TrimTrailingSpaces(line);
  const auto pieces = Reflow({std::move(line)}, 70);
  EXPECT_GT(pieces.size(), (std::size_t{1} << 20) / 70);
  for (const TextLine& piece : pieces) ASSERT_LE(piece.cells.size(), 70u);
}

}  // namespace
}  // namespace qotmake
