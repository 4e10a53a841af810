// SPDX-License-Identifier: MIT
#pragma once
// Framed windows, at most 10, each saving the screen cells it covers and the
// cursor when it opens and giving them back when it closes, last first.
// Coordinates are 1-based columns and rows; callers keep windows on screen
// (a shadowed window's bottom row at most 24).

#include <cstdint>

#include "platform/screen_memory.h"
#include "screen/frames.h"

namespace qot {

/// One open window: its saved cells and rectangle, and the cursor before it.
struct WindowRecord {
  /// (X2-X1+1)*(Y2-Y1+1) saved cells, row after row, character in the low byte.
  std::uint16_t* Cells = nullptr;
  std::uint8_t X1 = 0;  ///< left column of the saved rectangle
  std::uint8_t Y1 = 0;  ///< top row
  std::uint8_t X2 = 0;  ///< right column, inclusive
  std::uint8_t Y2 = 0;  ///< bottom row, inclusive
  std::uint8_t CursorX = 0;
  std::uint8_t CursorY = 0;
  std::uint8_t ScanStart = 0;
  std::uint8_t ScanEnd = 0;
};

inline constexpr std::uint8_t MaxWindows = 10;

/// Slots 1..10 at indexes 0..9; slots 1..WindowDepth hold the open windows,
/// oldest first.
extern WindowRecord* WindowStack[MaxWindows];
/// Number of open windows, 0..10.
extern std::uint8_t WindowDepth;
/// Foreground colour of window shadows (8 after start-up).
extern std::uint8_t ShadowColour;

/// Saves the rectangle (plus the shadow's column and row when the style's low
/// byte is 5..9 and x1 > 1, signed) and the cursor, then draws a filled frame
/// (style - 5 with a shadow) and the shadow.
/// LastWindowError: 0; 2 with 10 open; 3 when memory is short; 10 with a
/// virtual screen active (then nothing happens). Refused windows are drawn.
void OpenWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::uint8_t foreground, std::uint8_t background, FrameStyle style);
/// OpenWindow's bookkeeping: the checks, the record, the saved cells and cursor.
void PushWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::uint8_t foreground, std::uint8_t background, FrameStyle style);
/// Closes the top window: its cells, cursor position and shape go back.
/// With none open nothing happens (LastWindowError 0); 10 with a virtual screen.
void CloseWindow();

/// Fills the rectangle (at most 80 wide) with `character` in the colours;
/// LastWindowError := 0. Works whatever screen is active.
void FillArea(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
              std::uint8_t foreground, std::uint8_t background, std::uint8_t character);

/// The window stack's start-up: empties every virtual screen slot, clears
/// LastWindowError and StopOnWindowError, sets ShadowColour to 8.
void StartWindowStack();

}  // namespace qot
