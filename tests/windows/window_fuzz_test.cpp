// SPDX-License-Identifier: MIT
// A property of the window stack: whatever windows are opened, written into
// and closed, once the last one is closed the screen and the cursor are as
// they were before the first opened.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "screen/frames.h"
#include "screen/writer.h"
#include "window_fixture.h"

namespace qot {
namespace {

// Plays 60 seeded runs of random opens, writes and closes, then closes what is left and compares
// screen, cursor and heap with the start. The list of open rectangles mirrors the window stack,
// and writes go into the rectangle of the topmost window. That limit is what makes the property
// hold, since closing gives back just the cells a window saved. Rectangles are one-based and
// include both corners.
struct Rect {
  int x1, y1, x2, y2;
};

class WindowFuzz : public testing::WindowScreen {
 protected:
  // Both ends are included. Draws made within one function call's argument list have no fixed
  // order in C++, so a seed may play out differently under another compiler.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Pick(0, 255)); }

  /// Opens a random window that fits on the screen; gives its saved rectangle.
  Rect OpenRandomWindow() {
    const int x1 = Pick(1, 80), x2 = Pick(x1, 80);
    const int y1 = Pick(1, 25);
    int y2 = Pick(y1, 25);
    const int styles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 177, 42, -1, 261};
    // The upper bound is the last index of `styles`, so it has to change when the list does.
    const int style = styles[Pick(0, 13)];
    // Repeats OpenWindow's own shadow rule, because the result decides which rectangle was saved.
    // Style 261 counts as 5 here, while -1 has the low byte 255 and gets no shadow.
    const bool shadow = (style & 0xFF) >= 5 && (style & 0xFF) <= 9 && x1 > 1;
    // The shadow takes the row below the window, so the window itself may reach no lower than row
    // 24. If it started on row 25, nothing is left and the next line draws a new one.
    if (shadow && y2 == 25) y2 = 24;
    if (y2 < y1) return OpenRandomWindow();
    OpenWindow(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
               static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), Byte(), Byte(),
               static_cast<FrameStyle>(style));
    // For example 10, 5, 30, 12 with style 7 gives 9, 5, 30, 13.
    return shadow ? Rect{x1 - 1, y1, x2, y2 + 1} : Rect{x1, y1, x2, y2};
  }

  /// One random write that stays inside `r`.
  void WriteInside(const Rect& r) {
    const int x1 = Pick(r.x1, r.x2), x2 = Pick(x1, r.x2);
    const int y1 = Pick(r.y1, r.y2), y2 = Pick(y1, r.y2);
    const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
    std::string text;
    // One character per column from x1 to x2, so text written at x1 ends inside the rectangle.
    // Zero bytes can occur, which is why it is passed with its length.
    for (int i = x1; i <= x2; ++i) text.push_back(static_cast<char>(Byte()));
    switch (Pick(0, 7)) {
      case 0:
        WriteAt(b(x1), b(y1), Byte(), std::string_view(text));
        break;
      case 1:
        WriteKeepAttr(b(x1), b(y1), std::string_view(text));
        break;
      case 2:
        WriteCentred(b(x1), b(x2), b(y1), Byte(), Byte(),
                     std::string_view(text).substr(0, Pick(0, x2 - x1 + 1)));
        break;
      case 3:
        FillArea(b(x1), b(y1), b(x2), b(y2), Byte(), Byte(), Byte());
        break;
      case 4:
        ClearArea(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                  static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), Byte(), Byte());
        break;
      case 5:
        DrawFilledFrame(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                        static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), Byte(),
                        Byte(), static_cast<FrameStyle>(Pick(-300, 300)));
        break;
      case 6:
        // The cursor may leave the rectangle, since closing restores it wherever it has gone.
        SetCursorPos(b(Pick(1, 80)), b(Pick(1, 25)));
        break;
      default:
        SetCursorShape(Byte(), Byte());
        break;
    }
  }

  std::mt19937 random_;
};

TEST_F(WindowFuzz, EveryWindowClosedLeavesTheScreenAndCursorAsTheyWere) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    random_.seed(seed);
    // Every third run on a snowy colour adapter, every fifth on a monochrome one.
    Detect(seed % 5 == 0 ? 7 : 3,
           seed % 3 == 0 ? sim::AdapterAnswer::None : sim::AdapterAnswer::First);
    sim::FillScreenPattern(Segment(), seed);
    const auto start = Screen();
    // The end line is never 0 because a start and end of 0 read as a hidden cursor and would come
    // back as one. Both stay below 16, as only four bits of each survive a read.
    sim::BiosCursor cursor{Byte(), Byte(), static_cast<std::uint8_t>(Pick(0, 15)),
                           static_cast<std::uint8_t>(Pick(1, 15))};
    cursor.row %= 25;
    cursor.column %= 80;
    sim::SetBiosCursor(cursor);

    std::vector<Rect> open;
    const int steps = Pick(1, 80);
    for (int step = 0; step < steps; ++step) {
      sim::ClearEvents();
      // Values 0 to 2 open, 3 to 5 close and the rest write. With the stack full, an open turns
      // into a close; with no window open, anything but an open does nothing.
      const int action = Pick(0, 9);
      if (action < 3 && open.size() < MaxWindows) {
        open.push_back(OpenRandomWindow());
        ASSERT_EQ(LastWindowError, 0) << "seed " << seed;
      } else if (action < 6 && !open.empty()) {
        CloseWindow();
        open.pop_back();
      } else if (!open.empty()) {
        WriteInside(open.back());
      }
      ASSERT_EQ(WindowDepth, open.size()) << "seed " << seed;
    }
    while (WindowDepth > 0) CloseWindow();

    ASSERT_EQ(Screen(), start) << "seed " << seed << "\n" << Shown();
    ASSERT_EQ(sim::GetBiosCursor(), cursor) << "seed " << seed;
    ASSERT_EQ(sim::BlocksHeld(), 0u) << "seed " << seed;
    ASSERT_TRUE(sim::MemoryFaults().empty()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace qot
