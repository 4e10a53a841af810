// SPDX-License-Identifier: MIT
// The string, attribute and fill writers over the active screen.
#include "screen/writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sim_screen.h"

namespace qot {
namespace {

using Writers = testing::PatternedScreen;

std::string Letters(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('A' + i % 26));
  return s;
}

/// The same letters as a program string, as callers hand them over.
ShortString<255> Text(std::size_t n) { return ShortString<255>(std::string_view(Letters(n))); }

// One signature for the four string writers, so the cutting and empty text tests can run over all
// of them.
struct StringWriter {
  const char* name;
  std::function<void(std::uint8_t column, std::uint8_t row, const ShortString<255>& text)> write;
};

const StringWriter StringWriters[] = {
    {"WriteAt", [](auto c, auto r, const auto& t) { WriteAt(c, r, 0x1E, t); }},
    {"WriteKeepAttr", [](auto c, auto r, const auto& t) { WriteKeepAttr(c, r, t); }},
    {"WriteColoursAt", [](auto c, auto r, const auto& t) { WriteColoursAt(c, r, 14, 1, t); }},
    // Between columns c and c: any text is as wide as the span, so it starts at c.
    {"WriteCentred", [](auto c, auto r, const auto& t) { WriteCentred(c, c, r, 14, 1, t); }},
};

TEST_F(Writers, EveryStringWriterCutsItsTextTo80Characters) {
  for (const StringWriter& w : StringWriters) {
    Refill();
    w.write(1, 3, Text(100));
    EXPECT_EQ(Chars(3), Letters(80)) << w.name;
    for (int off : Changed())
      EXPECT_TRUE(off >= CellAt(1, 3) && off < CellAt(1, 4)) << w.name << " changed offset " << off;
  }
}

TEST_F(Writers, EveryStringWriterWritesNothingForAnEmptyText) {
  for (const StringWriter& w : StringWriters) {
    w.write(10, 10, Text(0));
    EXPECT_TRUE(Changed().empty()) << w.name;
    EXPECT_TRUE(sim::Events().empty()) << w.name;
  }
}

TEST_F(Writers, ARunPastColumn80GoesOnAtColumn1OfTheNextRow) {
  WriteAt(75, 7, 0x4F, std::string_view("0123456789"));
  EXPECT_EQ(Chars(7, 75, 80), "012345");
  EXPECT_EQ(Chars(8, 1, 4), "6789");
  // Ten cells of two bytes each. The count comes out only if the pattern beneath differs from
  // every byte written.
  EXPECT_EQ(Changed().size(), 20u);
  EXPECT_EQ(AttrAt(80, 7), 0x4F);
  EXPECT_EQ(AttrAt(4, 8), 0x4F);
}

TEST_F(Writers, WriteAtStoresCharacterAndAttributeAsOneWordPerCell) {
  WriteAt(1, 1, 0x1E, std::string_view("Hi"));
  const auto stores = sim::EventsOf(sim::EventKind::ScreenStore);
  ASSERT_EQ(stores.size(), 2u);
  // The attribute is the high byte and the character the low one: 0x1E and 'H', 0x48. Field d is
  // the store's size in bytes and b its offset, so the second cell is at 2.
  EXPECT_EQ(stores[0].c, 0x1E48u);
  EXPECT_EQ(stores[0].d, 2u);
  EXPECT_EQ(stores[1].b, 2u);
}

TEST_F(Writers, CharacterWritersLeaveAttributesAndAttributeWritersLeaveCharacters) {
  WriteKeepAttr(5, 2, Text(30));
  for (int off : Changed()) EXPECT_EQ(off % 2, 0) << "WriteKeepAttr touched attribute byte " << off;
  EXPECT_EQ(Chars(2, 5, 34), Letters(30));

  // The characters written above would otherwise count as changes at even offsets in the painting
  // check.
  Refill();
  PaintRun(5, 2, 0x70, 30);
  PaintArea(1, 10, 80, 20, 15, 4);
  for (int off : Changed()) EXPECT_EQ(off % 2, 1) << "painting touched character byte " << off;
  for (int c = 5; c <= 34; ++c) EXPECT_EQ(AttrAt(c, 2), 0x70) << "column " << c;
  for (int r = 10; r <= 20; ++r)
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(AttrAt(c, r), 0x4F) << c << "," << r;
  EXPECT_NE(AttrAt(35, 2), 0x70);
}

TEST_F(Writers, PaintingNothingTouchesNothing) {
  PaintRun(5, 5, 0x70, 0);
  PaintArea(10, 8, 20, 7, 15, 1);    // top below bottom
  PaintArea(10, 5, 9, 8, 15, 1);     // right = left - 1: runs of width 0
  PaintArea(10, 200, 20, 5, 15, 1);  // top 200 lies below bottom 5 as unsigned bytes
  EXPECT_TRUE(Changed().empty());
  EXPECT_TRUE(sim::Events().empty());
}

TEST_F(Writers, PaintAreaWidthIsTakenModulo256) {
  // Right 4, left 10: a width of 251 cells from column 10, wrapping into the rows below.
  PaintArea(10, 1, 4, 1, 0, 7);
  // Painting changes one byte per cell. The run starts at cell 9 counting from 0, so its last is 9
  // + 250 = 259, which is column 20 of row 4.
  EXPECT_EQ(Changed().size(), 251u);
  EXPECT_EQ(AttrAt(10, 1), 0x70);
  EXPECT_EQ(AttrAt(20, 4), 0x70);
}

TEST_F(Writers, ClearAreaFillsWithSpacesClippedAtColumn80) {
  // Unclipped, columns 70 to 100 would be 31 blanks and run on into the next row; cut at 80 they
  // are 11.
  ClearArea(70, 3, 100, 4, 15, 1);
  EXPECT_EQ(Chars(3, 70, 80), std::string(11, ' '));
  EXPECT_EQ(Chars(4, 70, 80), std::string(11, ' '));
  EXPECT_EQ(AttrAt(80, 4), 0x1F);
  for (int off : Changed()) {
    const int cell = off / 2;
    EXPECT_TRUE(cell % 80 >= 69 && cell / 80 >= 2 && cell / 80 <= 3) << "changed offset " << off;
  }
}

TEST_F(Writers, ClearAreaWritesNothingForAnEmptyRectangle) {
  ClearArea(10, 8, 20, 7, 15, 1);  // top below bottom
  ClearArea(10, 5, 9, 8, 15, 1);   // right = left - 1
  EXPECT_TRUE(Changed().empty());
  EXPECT_TRUE(sim::EventsOf(sim::EventKind::ScreenStore).empty());
}

TEST_F(Writers, ClearAreaComparesSignedAndWritesFromTheLowBytes) {
  // The log is checked instead of the screen, since some of these stores fall outside the visible
  // page.
  struct Case {
    const char* name;
    std::int16_t left, top, right, bottom;
    std::vector<std::uint16_t> rowStarts;  ///< offset of each row's first store
    std::size_t cellsPerRow;
  };
  // Rows count up signed from -1 to 1, but the low byte places each one: 255 gives 254 * 160, and
  // 0 gives -160.
  const Case cases[] = {
      // Row -1 reaches the writer as row 255, far outside the page but inside the segment.
      {"top -1 above bottom 1", 1, -1, 2, 1, {254 * 160, static_cast<std::uint16_t>(-160), 0}, 2},
      // Unsigned, -5 would be above 80 and become 80; signed it stays, and the
      // low byte of -5 - 10 + 1 (242) asks RepeatChar for a single blank.
      {"right -5 left of 80", 10, 3, -5, 3, {2 * 160 + 9 * 2}, 1},
      // Left 0 stays column 0: five blanks from the cell before column 1.
      {"left 0 not moved to 1", 0, 3, 4, 3, {2 * 160 - 2}, 5},
  };
  for (const Case& c : cases) {
    sim::ClearEvents();
    ClearArea(c.left, c.top, c.right, c.bottom, 7, 0);
    const auto stores = sim::EventsOf(sim::EventKind::ScreenStore);
    EXPECT_EQ(stores.size(), c.rowStarts.size() * c.cellsPerRow) << c.name;
    // A short log has been reported already, and indexing it below would run past its end.
    if (stores.size() < c.rowStarts.size() * c.cellsPerRow) continue;
    for (std::size_t row = 0; row < c.rowStarts.size(); ++row)
      EXPECT_EQ(stores[row * c.cellsPerRow].b, c.rowStarts[row]) << c.name << ", row " << row;
  }
}

TEST(RepeatChar, GivesCountCopiesUpTo80AndOneCopyAbove) {
  struct Case {
    std::uint8_t count;
    std::size_t length;
  };
  // Above 80 the count falls to one copy instead of being cut to 80, which is why ClearArea writes
  // a single blank for a width of 242.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {79, 79}, {80, 80}, {81, 1}, {200, 1}, {255, 1}};
  for (const Case& c : cases) {
    const ScreenText text = RepeatChar(c.count, '*');
    EXPECT_EQ(text.View(), std::string(c.length, '*')) << "count " << +c.count;
  }
}

TEST_F(Writers, WriteCentredStartsWhereTheGapSplitsWithTheOddBlankOnTheRight) {
  struct Case {
    std::uint8_t left, right;
    std::size_t length;
    int column;
  };
  // The start is left + (span - length) / 2, rounded down. Columns 10 to 20 span 11, so length 4
  // leaves 7 blanks, 3 of them on the left, and starts at 13. A text wider than the span starts at
  // left and runs past right.
  const Case cases[] = {
      {10, 20, 5, 13}, {10, 20, 4, 13}, {10, 20, 11, 10}, {10, 20, 15, 10},
      {1, 80, 2, 40},  {1, 80, 80, 1},  {1, 80, 79, 1},   {30, 20, 2, 30},  // right left of left
  };
  for (const Case& c : cases) {
    Refill();
    WriteCentred(c.left, c.right, 12, 14, 1, Text(c.length));
    EXPECT_EQ(Chars(12, c.column, c.column + static_cast<int>(c.length) - 1), Letters(c.length))
        << "columns " << +c.left << ".." << +c.right << ", length " << c.length;
    // The first changed byte is the text's own, so no padding is written to its left.
    EXPECT_EQ(Changed().front(), CellAt(c.column, 12))
        << "columns " << +c.left << ".." << +c.right << ", length " << c.length;
    EXPECT_EQ(AttrAt(c.column, 12), 0x1E);
  }
}

TEST_F(Writers, CoordinatesFarOffTheScreenStillLandInTheScreenSegment) {
  WriteAt(255, 255, 0x07, Text(80));
  PaintArea(200, 250, 255, 255, 1, 2);
  ClearArea(-300, 20000, 80, 20001, 7, 0);
  // Field a is the segment; the first stray store ends the test.
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::ScreenStore)) ASSERT_EQ(e.a, 0xB800u);
  // The first store is WriteAt's: 254 * 80 + 254 = 20574 cells, byte 41148, far beyond the page
  // but within the 64 KB segment.
  EXPECT_EQ(sim::EventsOf(sim::EventKind::ScreenStore).front().b,
            static_cast<std::uint16_t>((254 * 80 + 254) * 2));
}

}  // namespace
}  // namespace qot
