// SPDX-License-Identifier: MIT
// The host's emulated video adapter and mouse driver, as the core reaches
// them through the platform calls. Each test powers the devices on for a
// terminal of known traits: nothing comes from $TERM or the installed
// terminfo, and no test sees what another left.
#include <gtest/gtest.h>

#include "platform/host/emulated_devices.h"
#include "platform/mouse_driver.h"
#include "platform/screen_memory.h"
#include "platform/video_bios.h"
#include "terminal_model.h"

namespace host {
namespace {

// Loads the four registers, makes the call and hands them back as the call left them. Registers a
// test does not name go in as 0.
platform::BiosRegisters Bios(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                             std::uint16_t dx = 0) {
  platform::BiosRegisters r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  platform::CallVideoBios(r);
  return r;
}

platform::MouseRegisters Mouse(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
                               std::uint16_t dx = 0) {
  platform::MouseRegisters r{ax, bx, cx, dx};
  platform::CallMouseDriver(r);
  return r;
}

// The devices as they power on for an xterm (a VGA in colour, a mouse driver).
class OnXterm : public ::testing::Test {
 protected:
  void SetUp() override { PowerOnDevices(testing::XtermTraits()); }
};

class HostVideoTest : public OnXterm {};
class HostMouseDriverTest : public OnXterm {};

TEST_F(HostVideoTest, AnswersAsAVgaInColourTextMode) {
  const auto state = Bios(0x0F00);
  EXPECT_EQ(state.al(), 3);
  EXPECT_EQ(state.ah(), 80);
  EXPECT_EQ(state.bh(), 0);
  // Services 1Ch and 12h with BL = 32h confirm that they exist by returning their own number in
  // AL. Service 12h with BL = 10h answers in CX, which goes in as FFFFh so that an answer shows as
  // a change.
  EXPECT_EQ(Bios(0x1C00, 0, 0x0007).al(), 0x1C);
  EXPECT_EQ(Bios(0x1200, 0x0032).al(), 0x12);
  EXPECT_NE(Bios(0x1200, 0x0010, 0xFFFF).cx, 0xFFFF);
}

TEST_F(HostVideoTest, KeepsTheCursorAndGivesTheAttributeUnderIt) {
  Bios(0x0200, 0x0000, 0, 0x0C27);  // row 12, column 39
  // Bit 5 of CH, the 20h here, switches the cursor off; the shape still reads back as it was set.
  Bios(0x0100, 0, 0x2000);
  const auto cursor = Bios(0x0300);
  EXPECT_EQ(cursor.dh(), 12);
  EXPECT_EQ(cursor.dl(), 39);
  EXPECT_EQ(cursor.cx, 0x2000);
  // A cell is one word at twice its index, (12 * 80 + 39) * 2 = 1998, with character 41h in the
  // low byte and attribute 4Eh in the high one. Service 08h returns the same layout in AX, so the
  // two compare directly.
  platform::StoreScreenWord({0xB800, (12 * 80 + 39) * 2}, 0x4E41);
  EXPECT_EQ(Bios(0x0800).ax, 0x4E41);
  ScreenSnapshot snapshot;
  TakeScreenSnapshot(snapshot);
  EXPECT_FALSE(snapshot.cursor.visible);
  EXPECT_EQ(snapshot.cells[12 * 80 + 39], 0x4E41);
  EXPECT_TRUE(ScreenChangedSinceStart());
  // Putting the first contents back counts as no change, so the answer must go by the cells
  // themselves and not by whether anything was written.
  platform::StoreScreenWord({0xB800, (12 * 80 + 39) * 2}, StartCell);
  EXPECT_FALSE(ScreenChangedSinceStart());
  Bios(0x0100, 0, 0x0607);
  TakeScreenSnapshot(snapshot);
  EXPECT_TRUE(snapshot.cursor.visible);
  EXPECT_FALSE(snapshot.cursor.block);
  Bios(0x0100, 0, 0x0007);
  TakeScreenSnapshot(snapshot);
  EXPECT_TRUE(snapshot.cursor.block);
  Bios(0x0100, 0, 0x0000);  // start and end 0: the hidden shape
  TakeScreenSnapshot(snapshot);
  EXPECT_FALSE(snapshot.cursor.visible);
  Bios(0x0100, 0, 0x0607);
}

TEST_F(HostVideoTest, ScreenMemoryWrapsAt64KiBAndIgnoresOtherSegments) {
  platform::StoreScreenWord({0xB800, 0xFFFF}, 0x1234);
  EXPECT_EQ(platform::LoadScreenByte({0xB800, 0xFFFF}), 0x34);
  EXPECT_EQ(platform::LoadScreenByte({0xB800, 0x0000}), 0x12) << "the high byte lands at offset 0";
  EXPECT_EQ(platform::LoadScreenWord({0xB800, 0xFFFF}), 0x1234);
  platform::StoreScreenWord({0xB800, 0xFFFF},
                            0x2007);  // an attribute byte, then the character at 0
  // A segment outside the two text buffers drops the write and reads as 0.
  platform::StoreScreenWord({0xA000, 0x0000}, 0x1111);
  EXPECT_EQ(platform::LoadScreenWord({0xA000, 0x0000}), 0);
  platform::StoreScreenWord({0xB000, 0x0010}, 0x7041);
  EXPECT_EQ(platform::LoadScreenWord({0xB000, 0x0010}), 0x7041);
  EXPECT_EQ(platform::LoadScreenWord({0xB800, 0x0010}), StartCell) << "the two buffers are apart";
  std::uint16_t words[3] = {0x1E41, 0x1E42, 0x1E43};
  // The words fall at FFFEh, 0000h and 0002h: a block copy wraps in the middle just as a single
  // word does.
  platform::CopyWordsToScreen(words, {0xB800, 0xFFFE}, 3);
  std::uint16_t back[3] = {};
  platform::CopyWordsFromScreen({0xB800, 0xFFFE}, back, 3);
  EXPECT_EQ(back[2], 0x1E43);
  EXPECT_EQ(platform::LoadScreenWord({0xB800, 0x0002}), 0x1E43);
  platform::CopyWordsToScreen(std::array<std::uint16_t, 3>{StartCell, StartCell, StartCell}.data(),
                              {0xB800, 0xFFFE}, 3);
}

TEST_F(HostVideoTest, StatusPortNeverHoldsAWriterBack) {
  // Bit 3 is the vertical retrace flag. A writer that waits for it to be set gets through on this
  // read; a clear bit would keep it looping.
  EXPECT_NE(platform::ReadStatusPort() & 0x08, 0);
}

TEST_F(HostMouseDriverTest, IsInstalledOnATerminalThatReportsTheMouse) {
  // The customary checks before calling the driver: a vector that is not null and does not point
  // at an IRET (CFh), then function 0 answering FFFFh.
  const platform::FarPointer vector = platform::ReadInterruptVector(0x33);
  EXPECT_TRUE(vector.segment != 0 || vector.offset != 0);
  EXPECT_NE(platform::ReadCodeByte(vector), 0xCF);
  EXPECT_EQ(Mouse(0x0000).ax, 0xFFFF);
}

TEST_F(HostMouseDriverTest, MotionMovesThePointerInVirtualPixelsFromTheScreensPlace) {
  Mouse(0x0000);
  // Reports count cells from 1 over the whole terminal, and the last two arguments are the
  // screen's place in it: 21 - 1 - 10 is column 10 and 7 - 1 - 2 is row 4. At 8 pixels a cell that
  // reads as 80 and 32.
  FeedMouseReport({MouseAction::Motion, -1, 21, 7}, 10, 2);  // cell (10, 4) of the screen
  auto r = Mouse(0x0003);
  EXPECT_EQ(r.cx, 80);
  EXPECT_EQ(r.dx, 32);
  EXPECT_EQ(r.bx, 0);
  FeedMouseReport({MouseAction::Motion, -1, 1, 1}, 10, 2);  // left of and above the screen
  r = Mouse(0x0003);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 0);
  // Column 189 and row 97 lie beyond the screen and clip to its last pixels, 80 * 8 - 1 and 25 * 8
  // - 1.
  FeedMouseReport({MouseAction::Motion, -1, 200, 100}, 10, 2);
  r = Mouse(0x0003);
  EXPECT_EQ(r.cx, 639);
  EXPECT_EQ(r.dx, 199);
}

TEST_F(HostMouseDriverTest, AShortClickShowsOnceAndIsCountedUntilAsked) {
  Mouse(0x0000);
  FeedMouseReport({MouseAction::Press, 0, 5, 5}, 0, 0);
  FeedMouseReport({MouseAction::Release, 0, 5, 5}, 0, 0);
  // A press is kept until a read has shown it, or a click shorter than the program's polling would
  // be lost. The count behind function 05h is separate: these two reads leave it at 1.
  EXPECT_EQ(Mouse(0x0003).bx, 1) << "pressed and let go before the read";
  EXPECT_EQ(Mouse(0x0003).bx, 0);
  EXPECT_EQ(Mouse(0x0005, 0).bx, 1);
  EXPECT_EQ(Mouse(0x0005, 0).bx, 0) << "function 05h clears the count";
  FeedMouseReport({MouseAction::Press, 2, 5, 5}, 0,
                  0);  // the terminal's right button is the PC's button 1
  EXPECT_EQ(Mouse(0x0003).bx, 2);
  EXPECT_EQ(Mouse(0x0003).bx, 2) << "held down";
  EXPECT_EQ(Mouse(0x0005, 1).bx, 1);
  FeedMouseReport({MouseAction::Release, -1, 5, 5}, 0, 0);  // X10: any button
  EXPECT_EQ(Mouse(0x0003).bx, 0);
  FeedMouseReport({MouseAction::Press, 1, 5, 5}, 0, 0);  // middle
  EXPECT_EQ(Mouse(0x0003).bx, 4);
  EXPECT_EQ(Mouse(0x0005, 2).bx, 1);
}

TEST_F(HostMouseDriverTest, PlacingMovesOnlyTheDriversPointer) {
  Mouse(0x0000);
  // This is the last pixel of a cell (39 * 8 + 7, 12 * 8 + 7), and it must come back unrounded.
  Mouse(0x0004, 0, 319, 103);
  auto r = Mouse(0x0003);
  EXPECT_EQ(r.cx, 319);
  EXPECT_EQ(r.dx, 103);
  // Clipped to the screen; the position is signed, so FFFFh (what placing
  // on column 0, row 0 sends) is -1, clipped to the top-left edge.
  struct Case {
    std::uint16_t cx, dx, x, y;
  };
  for (const Case c : {Case{0xFFFF, 0xFFFF, 0, 0}, Case{0x8000, 0x8000, 0, 0},
                       Case{640, 200, 639, 199}, Case{0x7FFF, 0x7FFF, 639, 199}}) {
    Mouse(0x0004, 0, c.cx, c.dx);
    r = Mouse(0x0003);
    EXPECT_EQ(r.cx, c.x) << c.cx;
    EXPECT_EQ(r.dx, c.y) << c.dx;
  }
}

TEST_F(HostMouseDriverTest, AClickRightAfterUnreadMovementIsSeenWhereThePointerWasRead) {
  Mouse(0x0000);
  Mouse(0x0004, 0, 319, 103);
  // On its own this would put the pointer at pixel (72, 72). The press that follows is still
  // reported at (319, 103), the place the program last knew, so the click applies to what was
  // under the pointer there.
  FeedMouseReport({MouseAction::Motion, -1, 10, 10}, 0, 0);
  FeedMouseReport({MouseAction::Press, 0, 10, 10}, 0, 0);
  const auto r = Mouse(0x0003);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 319);
  EXPECT_EQ(r.dx, 103);
  FeedMouseReport({MouseAction::Release, 0, 10, 10}, 0, 0);
}

TEST_F(HostMouseDriverTest, WheelAndExtraButtonsAreNeverClicks) {
  Mouse(0x0000);
  // Wheel up and down, the back and forward buttons, each pressed and let go.
  for (const char* report : {"\x1b[<64;5;5M", "\x1b[<65;5;5M", "\x1b[<128;5;5M", "\x1b[<128;5;5m",
                             "\x1b[<129;5;5M", "\x1b[<129;5;5m", "\x1b[M\xa0%%"}) {
    // The assertion matters: a report that failed to decode would leave BX at 0 as well and pass
    // unnoticed. The last report is in X10 form, where values carry an offset of 32: A0h is button
    // code 128 and % (37) is cell 5.
    const MouseDecode decoded = DecodeMouseReport(report);
    ASSERT_EQ(decoded.status, MouseDecodeStatus::Decoded) << report;
    FeedMouseReport(decoded.report, 0, 0);
    EXPECT_EQ(Mouse(0x0003).bx, 0) << report;
  }
  // Press and release counts build up until asked for, so one look after the loop covers all the
  // reports.
  for (std::uint16_t button = 0; button < 3; ++button) {
    EXPECT_EQ(Mouse(0x0005, button).bx, 0) << "presses of button " << button;
    EXPECT_EQ(Mouse(0x0006, button).bx, 0) << "releases of button " << button;
  }
}

// What the terminal can do decides the devices it gets.
TEST(HostDevicesPowerOn, FollowTheTerminalsColoursAndMouse) {
  struct Case {
    const char* what;
    int colours;
    bool noColour, mouse;
    std::uint16_t modeAndColumns;  // service 0Fh's AX
    bool mouseDriver;
  };
  // In the AX values the high byte is the columns, 50h = 80, and the low byte the mode: 3 for
  // colour text, 7 for monochrome.
  const Case cases[] = {
      {"colours and a mouse", 256, false, true, 0x5003, true},
      {"8 colours, no mouse", 8, false, false, 0x5003, false},
      {"no colours", 0, false, true, 0x5007, true},
      {"NO_COLOR", 256, true, false, 0x5007, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalTraits traits = testing::XtermTraits();
    traits.colours = c.colours;
    traits.noColour = c.noColour;
    traits.mouse = c.mouse;
    // Powering on again must replace what the case before left, the mouse driver and the screen
    // included.
    PowerOnDevices(traits);
    EXPECT_EQ(Bios(0x0F00).ax, c.modeAndColumns);
    EXPECT_EQ(Mouse(0x0000).ax, c.mouseDriver ? 0xFFFF : 0x0000);
    ScreenSnapshot snapshot;
    TakeScreenSnapshot(snapshot);
    EXPECT_EQ(snapshot.monochrome, c.modeAndColumns == 0x5007);
    EXPECT_FALSE(ScreenChangedSinceStart());
  }
}

}  // namespace
}  // namespace host
