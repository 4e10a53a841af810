// SPDX-License-Identifier: MIT
// Windows that save and give back the screen and cursor beneath them.
#include "windows/window_stack.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory.h"
#include "window_fixture.h"

namespace qot {
namespace {

// Checks what OpenWindow saves and CloseWindow gives back, by comparing the page with the pattern
// the fixture filled it with and by counting heap bytes. A window costs one record plus two bytes
// for each cell of its saved rectangle, and a shadow widens that rectangle. The tests then go
// through the refusals: full stack, short memory and a size that does not fit in 16 bits. A
// refused window leaves stack and heap as they were, yet its frame is drawn all the same.
class Windows : public testing::WindowScreen {
 protected:
  /// Whether (col, row) lies in the rectangle, both corners included.
  static bool Inside(int col, int row, int x1, int y1, int x2, int y2) {
    return col >= x1 && col <= x2 && row >= y1 && row <= y2;
  }
  /// Every changed cell lies in the rectangle.
  void ExpectChangesWithin(int x1, int y1, int x2, int y2) const {
    for (int off : Changed()) {
      // A cell takes two bytes and a row 160, so offset 3999 is column 80, row 25.
      const int col = off / 2 % 80 + 1, row = off / 160 + 1;
      EXPECT_TRUE(Inside(col, row, x1, y1, x2, y2)) << "changed " << col << "," << row << "\n"
                                                    << Shown();
    }
  }
};

// Taken from the type, so the byte counts follow the record's real size in this build.
constexpr std::uint32_t RecordBytes = sizeof(WindowRecord);

TEST_F(Windows, TheQuoteBoxWindowGivesBackCellsAndCursorExactly) {
  sim::SetBiosCursor({11, 33, 0x0B, 0x0C});
  OpenWindow(20, 8, 60, 16, 15, 1, FrameDouble);
  EXPECT_EQ(LastWindowError, 0);
  ASSERT_EQ(WindowDepth, 1);
  const WindowRecord& r = *WindowStack[0];
  // The BIOS cursor at row 11, column 33 is recorded one-based, as column 34 and row 12.
  EXPECT_EQ(
      (std::array<int, 8>{r.X1, r.Y1, r.X2, r.Y2, r.CursorX, r.CursorY, r.ScanStart, r.ScanEnd}),
      (std::array<int, 8>{20, 8, 60, 16, 34, 12, 0x0B, 0x0C}));
  // Columns 20 to 60 are 41 and rows 8 to 16 are 9, both ends counted.
  EXPECT_EQ(sim::BytesHeld(), RecordBytes + 41 * 9 * 2);
  ExpectChangesWithin(20, 8, 60, 16);
  EXPECT_EQ(CharAt(20, 8), 0xC9);

  // Moves and hides the cursor first, so the old one can come back only from the record.
  sim::SetBiosCursor({0, 0, 0x20, 0x00});
  CloseWindow();
  EXPECT_EQ(LastWindowError, 0);
  EXPECT_EQ(WindowDepth, 0);
  EXPECT_EQ(Screen(), before_);
  EXPECT_EQ(sim::GetBiosCursor(), (sim::BiosCursor{11, 33, 0x0B, 0x0C}));
  EXPECT_EQ(sim::BlocksHeld(), 0u);
}

TEST_F(Windows, AShadowedWindowSavesOneMoreColumnAndRow) {
  // Style 7 is the double frame, 2, with 5 added for a shadow.
  OpenWindow(10, 5, 30, 12, 15, 1, 7);
  ASSERT_EQ(WindowDepth, 1);
  const WindowRecord& r = *WindowStack[0];
  EXPECT_EQ((std::array<int, 4>{r.X1, r.Y1, r.X2, r.Y2}), (std::array<int, 4>{9, 5, 30, 13}));
  // The 396 bytes are 22 columns by 9 rows by 2.
  EXPECT_EQ(sim::BytesHeld(), RecordBytes + 396);

  EXPECT_EQ(Chars(5, 10, 30), "\xC9" + std::string(19, '\xCD') + "\xBB");
  EXPECT_EQ(Chars(12, 10, 30), "\xC8" + std::string(19, '\xCD') + "\xBC");
  // The left shadow starts one row below the top edge, so the cell at 9, 5 is saved but not drawn
  // on.
  for (int row = 6; row <= 13; ++row) {
    EXPECT_EQ(CharAt(9, row), 0xDB) << row;
    EXPECT_EQ(AttrAt(9, row), 0x08) << row;
  }
  // The bottom shadow covers x2 - x1 - 1 = 19 columns from x1 on, so it stops at 28 and leaves 29
  // and 30 untouched.
  for (int col = 10; col <= 28; ++col) {
    EXPECT_EQ(CharAt(col, 13), 0xDB) << col;
    EXPECT_EQ(AttrAt(col, 13), 0x08) << col;
  }
  EXPECT_EQ(CharAt(9, 5), before_[CellAt(9, 5)]);
  EXPECT_EQ(CharAt(29, 13), before_[CellAt(29, 13)]);
  EXPECT_EQ(CharAt(30, 13), before_[CellAt(30, 13)]);
  ExpectChangesWithin(9, 5, 30, 13);

  CloseWindow();
  EXPECT_EQ(Screen(), before_);
}

TEST_F(Windows, AShadowStyleAtTheLeftEdgeDrawsItsCodeAndNoShadow) {
  OpenWindow(1, 3, 12, 6, 7, 0, 7);
  const WindowRecord& r = *WindowStack[0];
  EXPECT_EQ((std::array<int, 4>{r.X1, r.Y1, r.X2, r.Y2}), (std::array<int, 4>{1, 3, 12, 6}));
  // With no column to the left for a shadow, the 5 is not taken off the style, and 7 itself
  // becomes the border character.
  EXPECT_EQ(Chars(3, 1, 12), std::string(12, '\x07'));
  ExpectChangesWithin(1, 3, 12, 6);
  CloseWindow();
  EXPECT_EQ(Screen(), before_);
}

TEST_F(Windows, AShadowNeedsTheStylesLowByteIn5To9AndASignedLeftColumnAbove1) {
  struct Case {
    std::int16_t x1;
    FrameStyle style;
    bool shadow;
    int borderChar;  // top-left corner at (x1, 5); -1 when it lies off the row
  };
  const Case cases[] = {
      {10, 5, true, 0x20},    {10, 9, true, 0xD5},  // styles 0 and 4 with a shadow
      {10, 4, false, 0xD5},   {10, 10, false, 0x0A},
      {10, 261, true, 0x00},   // low byte 5; the frame gets 256, drawn with character 0
      {10, -251, true, 0x00},  // FF05h: low byte 5; the frame gets -256
      {2, 7, true, 0xC9},     {1, 7, false, 0x07},
      {-1, 7, false, -1},  // -1 is below 1 only when compared signed
  };
  for (const Case& c : cases) {
    Refill();
    OpenWindow(c.x1, 5, 30, 12, 15, 1, c.style);
    ASSERT_EQ(WindowDepth, 1) << c.x1 << ", style " << c.style;
    const WindowRecord& r = *WindowStack[0];
    // The record keeps the left column as a byte, so -1 is stored as 255.
    const int savedLeft = static_cast<std::uint8_t>(c.shadow ? c.x1 - 1 : c.x1);
    EXPECT_EQ((std::array<int, 4>{r.X1, r.Y1, r.X2, r.Y2}),
              (std::array<int, 4>{savedLeft, 5, 30, c.shadow ? 13 : 12}))
        << c.x1 << ", style " << c.style;
    if (c.borderChar >= 0) {
      EXPECT_EQ(CharAt(c.x1, 5), c.borderChar) << c.x1 << ", style " << c.style;
    }
    // Looks at the shadow column one row below the top; a window at column 1 or less has none.
    if (c.x1 > 1) {
      EXPECT_EQ(CharAt(c.x1 - 1, 6) == 0xDB, c.shadow) << c.x1 << ", style " << c.style;
    }
    CloseWindow();
    if (c.x1 >= 1) {
      EXPECT_EQ(Screen(), before_) << c.x1 << ", style " << c.style;
    }
  }
}

TEST_F(Windows, NarrowShadowedWindowsFollowTheRepeatRule) {
  // Two columns wide: no bottom shadow cells.
  OpenWindow(20, 3, 21, 6, 7, 0, 6);
  // The bottom shadow's count is x2 - x1 - 1, here 21 - 20 - 1 = 0, while the left shadow does not
  // depend on the width. For a window one column wide the count is -1, which is 255 as a byte.
  EXPECT_EQ(CharAt(19, 7), 0xDB);
  EXPECT_NE(CharAt(20, 7), 0xDB);
  EXPECT_NE(CharAt(21, 7), 0xDB);
  ExpectChangesWithin(19, 3, 21, 7);
  CloseWindow();
  EXPECT_EQ(Screen(), before_);

  // One column wide: a count of 255 gives one cell at the window's column.
  OpenWindow(40, 3, 40, 6, 7, 0, 6);
  EXPECT_EQ(CharAt(39, 7), 0xDB);
  EXPECT_EQ(CharAt(40, 7), 0xDB);
  ExpectChangesWithin(39, 3, 40, 7);
  CloseWindow();
  EXPECT_EQ(Screen(), before_);
}

TEST_F(Windows, AnEleventhWindowIsDrawnButNotKept) {
  struct Case {
    const char* name;
    std::uint32_t free;  ///< memory left for the eleventh window
    FrameStyle style;
  };
  const Case cases[] = {
      {"plain frame", 600000, FrameDouble},
      {"with its shadow", 600000, static_cast<FrameStyle>(FrameDouble + 5)},
      {"the depth is refused before the memory", 0, FrameDouble},
  };
  for (const Case& c : cases) {
    // Starts each case with a fresh page and an empty stack. Calling it again is possible because
    // the end of the loop closes all windows.
    SetUp();
    std::vector<std::vector<std::uint8_t>> beneath;
    for (int i = 0; i < 10; ++i) {
      // beneath[i] is the screen just before window i is opened, which is what closing window i
      // must bring back.
      beneath.push_back(Screen());
      OpenWindow(static_cast<std::int16_t>(2 + i * 3), 2, static_cast<std::int16_t>(20 + i * 3), 10,
                 7, 0, FrameSingle);
      ASSERT_EQ(LastWindowError, 0);
    }
    const std::uint32_t held = sim::BytesHeld();
    // Error 2 with no memory at all, rather than 3, shows that the depth is checked first.
    sim::SetFreeMemory(c.free);
    OpenWindow(30, 12, 70, 20, 15, 4, c.style);
    EXPECT_EQ(LastWindowError, 2) << c.name;
    EXPECT_EQ(WindowDepth, 10) << c.name;
    EXPECT_EQ(sim::BytesHeld(), held) << c.name;
    EXPECT_EQ(CharAt(30, 12), 0xC9) << c.name;
    const bool shadow = c.style != FrameDouble;
    // The shadow lies in column 29 and in row 21, where it ends at column 68, two short of the
    // right edge.
    EXPECT_EQ(CharAt(29, 13) == 0xDB && CharAt(68, 21) == 0xDB, shadow) << c.name;

    // The tenth window's region comes back; the eleventh's frame outside it stays.
    CloseWindow();
    EXPECT_EQ(WindowDepth, 9) << c.name;
    EXPECT_EQ(CharAt(70, 20), 0xBC) << c.name;
    for (int row = 2; row <= 10; ++row)
      for (int col = 29; col <= 47; ++col)
        EXPECT_EQ(CharAt(col, row), beneath[9][CellAt(col, row)]) << col << "," << row;
    while (WindowDepth > 0) CloseWindow();
    // The eleventh window saved nothing, so its drawing is all that remains once the other ten are
    // closed.
    ExpectChangesWithin(shadow ? 29 : 30, 12, 70, shadow ? 21 : 20);
  }
}

TEST_F(Windows, ClosingWithNoWindowOpenDoesNothing) {
  // A leftover error, so the 0 below shows that CloseWindow resets it even with nothing to close.
  LastWindowError = 3;
  CloseWindow();
  EXPECT_EQ(LastWindowError, 0);
  EXPECT_TRUE(sim::Events().empty());
  EXPECT_TRUE(Changed().empty());
}

TEST_F(Windows, ShortMemoryRefusesTheWindowAndLeavesTheStackAsItWas) {
  OpenWindow(2, 2, 10, 6, 7, 0, FrameSingle);
  const WindowRecord* first = WindowStack[0];
  const std::uint32_t held = sim::BytesHeld();
  // Columns 20 to 40 by rows 5 to 13, two bytes a cell: 378 bytes.
  const std::uint32_t windowBytes = 21 * 9 * 2;
  struct Case {
    const char* name;
    std::uint32_t free;
  };
  // Each amount is one byte short, first of the record and then of record and cells together, so
  // the second case has a record to hand back.
  const Case cases[] = {
      {"no room for a record", RecordBytes - 1},
      {"a record but not its cells", RecordBytes + windowBytes - 1},
  };
  for (const Case& c : cases) {
    sim::SetFreeMemory(c.free);
    OpenWindow(20, 5, 40, 13, 15, 1, FrameDouble);
    EXPECT_EQ(LastWindowError, 3) << c.name;
    EXPECT_EQ(WindowDepth, 1) << c.name;
    EXPECT_EQ(WindowStack[0], first) << c.name;
    EXPECT_EQ(sim::BytesHeld(), held) << c.name;
    // All of the free memory must be available in one piece again, so a record allocated before
    // the failure cannot have been kept.
    EXPECT_EQ(platform::LargestFreeBlock(), c.free) << c.name;
    EXPECT_EQ(CharAt(20, 5), 0xC9) << c.name << ": a refused window is still drawn";
  }
  // Exactly enough memory is enough: the limit lies between this amount and the case one byte
  // below it.
  sim::SetFreeMemory(RecordBytes + windowBytes);
  OpenWindow(20, 5, 40, 13, 15, 1, FrameDouble);
  EXPECT_EQ(LastWindowError, 0);
  EXPECT_EQ(WindowDepth, 2);
}

TEST_F(Windows, ARectangleWhoseSixteenBitSizeCannotHoldItsCellsIsRefused) {
  // 200 columns by 255 rows would need 102,000 bytes; the 16-bit size wraps to 36,464.
  OpenWindow(1, 1, 200, 255, 7, 0, FrameSingle);
  EXPECT_EQ(LastWindowError, 3);
  EXPECT_EQ(WindowDepth, 0);
  EXPECT_EQ(sim::BlocksHeld(), 0u);
  // The frame is still drawn, but every store must go to the colour text segment and none into
  // memory that was never obtained.
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::ScreenStore)) ASSERT_EQ(e.a, 0xB800u);
}

TEST_F(Windows, ABackwardsRectangleStaysInsideItsBuffer) {
  // Right of left by -19 columns: rows of 237 cells, well inside the wrapped size.
  OpenWindow(30, 5, 10, 12, 7, 0, FrameSingle);
  EXPECT_EQ(LastWindowError, 0);
  CloseWindow();
  EXPECT_TRUE(sim::MemoryFaults().empty());
}

TEST_F(Windows, FillAreaFillsTheWholeScreen) {
  // FillArea must clear this old error as well as fill the cells.
  LastWindowError = 2;
  FillArea(1, 1, 80, 25, 7, 0, ' ');
  EXPECT_EQ(LastWindowError, 0);
  // 80 x 25 cells of two bytes make 4000, the character at the even offset and its attribute after
  // it.
  for (std::size_t i = 0; i < 4000; i += 2) {
    ASSERT_EQ(Screen()[i], 0x20) << i;
    ASSERT_EQ(Screen()[i + 1], 0x07) << i;
  }
}

TEST_F(Windows, FillAreaWritesWhateverScreenIsActive) {
  // OpenWindow refuses to work in this state, but FillArea writes through ActiveScreen, which
  // still points at the visible page.
  VirtualScreenNo = 1;
  FillArea(5, 5, 9, 6, 14, 1, '*');
  EXPECT_EQ(Chars(5, 5, 9), "*****");
  // The background goes into the high four bits: 1 and 14 give 1Eh.
  EXPECT_EQ(AttrAt(9, 6), 0x1E);
  ExpectChangesWithin(5, 5, 9, 6);
}

TEST_F(Windows, TheCopiesWaitForEachCellOnASnowyAdapter) {
  Detect(3, sim::AdapterAnswer::None);
  // Without snow checking there would be no waits to look for, so the test stops here if it is
  // off.
  ASSERT_TRUE(SnowCheck);
  OpenWindow(5, 5, 9, 7, 7, 0, FrameSingle);
  CloseWindow();
  EXPECT_EQ(testing::EveryAccessWaited(), "");
  // Opening loads each of the 5 x 3 cells once; closing only stores.
  EXPECT_EQ(sim::EventsOf(sim::EventKind::ScreenLoad).size(), 15u);
  EXPECT_EQ(Screen(), before_);
}

TEST_F(Windows, AHiddenCursorIsHiddenAgainAfterTheWindow) {
  HideCursor();
  OpenWindow(10, 5, 30, 12, 15, 1, FrameDouble);
  // Makes the cursor visible while the window is open, so closing has to hide it actively from the
  // recorded zeros.
  SetCursorShape(6, 7);
  CloseWindow();
  EXPECT_EQ(sim::GetBiosCursor().ch, 0x20);
  EXPECT_EQ(sim::EventsOf(sim::EventKind::VideoBios).back().c, 0x2000u);
}

TEST_F(Windows, StartUpSetsTheDefaults) {
  VirtualScreen screen;
  // The fixture has already run the start-up once, so each value is first moved off its default.
  // The start-up also removes this pointer to a local before it can dangle.
  VirtualScreens[11] = &screen;
  ShadowColour = 3;
  StopOnWindowError = true;
  LastWindowError = 5;
  StartWindowStack();
  EXPECT_EQ(VirtualScreens[11], nullptr);
  EXPECT_EQ(ShadowColour, 8);
  EXPECT_FALSE(StopOnWindowError);
  EXPECT_EQ(LastWindowError, 0);
}

}  // namespace
}  // namespace qot
