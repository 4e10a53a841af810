// SPDX-License-Identifier: MIT
// The mouse driver operations: detection, the pixel-to-cell conversions in
// both directions, the button bits and the press counts, and the start-up.
#include "input_fixture.h"

namespace qot::testing {
namespace {

using MouseDriverTest = InputTest;

TEST_F(MouseDriverTest, NoDriverBehindTheVectorMeansNoMouseAndNoCall) {
  EXPECT_FALSE(DetectMouse()) << "null vector";
  sim::SetBareReturnVector();
  EXPECT_FALSE(DetectMouse()) << "vector at a bare IRET";
  // Detection must judge the vector before calling through it, so neither case leaves a driver
  // call in the log.
  EXPECT_TRUE(MouseFunctions().empty());
}

TEST_F(MouseDriverTest, ResetAnswerDecidesPresence) {
  struct Case {
    std::uint16_t answer;
    bool present;
  };
  // Any answer other than zero means a mouse; 0x0001 and 0x8000 would fail a test for 0xFFFF
  // alone.
  for (const Case c :
       {Case{0x0000, false}, Case{0xFFFF, true}, Case{0x0001, true}, Case{0x8000, true}}) {
    // This takes away the driver of the previous case, and clearing the log keeps the count below
    // at one call.
    sim::ResetInput();
    sim::ClearEvents();
    sim::InstallMouseDriver(c.answer);
    EXPECT_EQ(DetectMouse(), c.present) << "reset answers " << c.answer;
    const auto calls = sim::EventsOf(sim::EventKind::MouseCall);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].a, 0x0000u);
  }
}

TEST_F(MouseDriverTest, ButtonBitsBeyondLeftAndRightAreIgnored) {
  sim::InstallMouseDriver();
  struct Case {
    std::uint16_t bits;
    MouseButtons buttons;
  };
  // The result is the low two bits: 5 gives 1, 0xFFF8 gives 0 and 0x8001 gives 1.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},      {4, 0},
                        {5, 1}, {6, 2}, {7, 3}, {0xFFF8, 0}, {0x8001, 1}};
  for (const Case c : cases) {
    sim::SetMouseButtons(c.bits);
    // 99 is no possible result, so a read that failed to set the buttons would show, even where 0
    // is expected.
    MouseButtons buttons = 99;
    std::uint16_t col = 0, row = 0;
    ReadMouse(buttons, col, row);
    EXPECT_EQ(buttons, c.buttons) << "bits " << c.bits;
  }
}

TEST_F(MouseDriverTest, PixelsReadAsZeroBasedCells) {
  sim::InstallMouseDriver();
  struct Case {
    std::uint16_t x, y, col, row;
  };
  // A cell is 8 pixels each way, so the pixel is divided by 8 and rounded down: 7 is still cell 0,
  // 8 is cell 1 and 639 is cell 79.
  const Case cases[] = {
      {0, 0, 0, 0},
      {7, 7, 0, 0},
      {8, 8, 1, 1},
      {319, 103, 39, 12},
      {639, 199, 79, 24},
      {0x8000, 0xFFFF, 0x1000, 0x1FFF}};  // shifted unsigned: the top bit is no sign
  for (const Case c : cases) {
    sim::QueueMouseReadings({{c.x, c.y, 0}});
    MouseButtons buttons = 0;
    std::uint16_t col = 0, row = 0;
    ReadMouse(buttons, col, row);
    EXPECT_EQ(col, c.col) << "x " << c.x;
    EXPECT_EQ(row, c.row) << "y " << c.y;
  }
}

TEST_F(MouseDriverTest, PlacingUsesTheLastPixelOfTheOneBasedCell) {
  sim::InstallMouseDriver();
  struct Case {
    std::int16_t col, row;
    std::uint32_t x, y;
  };
  // The pixel is cell * 8 - 1, so column 80 gives 639. Cell 0 gives -1, which reaches the driver
  // as the 16-bit value 0xFFFF and is not clamped.
  for (const Case c : {Case{40, 13, 319, 103}, Case{1, 1, 7, 7}, Case{80, 25, 639, 199},
                       Case{0, 0, 0xFFFF, 0xFFFF}}) {
    sim::ClearEvents();
    PlaceMouse(c.col, c.row);
    const auto calls = sim::EventsOf(sim::EventKind::MouseCall);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].a, 0x0004u);
    EXPECT_EQ(calls[0].c, c.x) << "column " << c.col;
    EXPECT_EQ(calls[0].d, c.y) << "row " << c.row;
  }
}

TEST_F(MouseDriverTest, PlacedOnTheCentreReadsBackOneUpAndLeft) {
  sim::InstallMouseDriver();
  // Placing counts cells from 1 and reading counts them from 0. Column 40 becomes pixel 319, which
  // reads as 39. Code that compares a reading with the centre must allow for this.
  PlaceMouse(40, 13);
  MouseButtons buttons = 0;
  std::uint16_t col = 0, row = 0;
  ReadMouse(buttons, col, row);
  EXPECT_EQ(col, 39);
  EXPECT_EQ(row, 12);
}

TEST_F(MouseDriverTest, PressQueryEmptiesTheCountWhileTheButtonStaysDown) {
  sim::InstallMouseDriver();
  sim::SetMouseButtons(1);
  EXPECT_TRUE(MouseButtonPressed(0));
  // The query reports presses since the last query, not whether the button is down, so it answers
  // false here although the button is still held.
  EXPECT_FALSE(MouseButtonPressed(0));
  EXPECT_FALSE(MouseButtonPressed(1)) << "the right button was never pressed";
  const auto calls = sim::EventsOf(sim::EventKind::MouseCall);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].a, 0x0005u);
  EXPECT_EQ(calls[0].b, 0u);
  EXPECT_EQ(calls[2].b, 1u);
}

// These hooks do nothing; the start-up test below only needs their addresses, to see whether they
// were replaced.
void CountIdle() {}
void KeepCode(KeyCode&) {}

TEST_F(MouseDriverTest, StartUpThresholdsWithAndWithoutAMouse) {
  StartAsARun();
  EXPECT_FALSE(MousePresent);
  // Without a mouse the start-up leaves the row threshold at 0. The 3 below comes from
  // StartAsARun, which sets it after StartKeyInput.
  EXPECT_EQ(MouseRowThreshold, 0);
  EXPECT_EQ(MouseColThreshold, 3);

  // Both are set to 0 first, so the ones found below must come from StartKeyInput.
  MouseRowThreshold = 0;
  MouseColThreshold = 0;
  sim::InstallMouseDriver();
  StartKeyInput();
  EXPECT_TRUE(MousePresent);
  EXPECT_EQ(MouseRowThreshold, 1);
  EXPECT_EQ(MouseColThreshold, 1);
  // The order matters: StartKeyInput sets the column threshold to 1, so a wider value must be set
  // after it.
  MouseColThreshold = 3;  // what the program's start-up does after the others
  EXPECT_EQ(MouseRowThreshold, 1);
}

TEST_F(MouseDriverTest, StartUpResetsTheReaderSettings) {
  IdleHook = CountIdle;
  KeyHook = KeepCode;
  KeyClick = true;
  StartKeyInput();
  EXPECT_NE(IdleHook, &CountIdle);
  EXPECT_NE(KeyHook, &KeepCode);
  // The start-up puts working functions in place of the hooks and does not clear them to null.
  EXPECT_NE(IdleHook, nullptr);
  EXPECT_NE(KeyHook, nullptr);
  EXPECT_FALSE(KeyClick);
  KeyCode code = 77;
  KeyHook(code);
  EXPECT_EQ(code, 77) << "the start-up key hook leaves the code alone";
}

}  // namespace
}  // namespace qot::testing
