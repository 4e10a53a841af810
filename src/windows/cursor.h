// SPDX-License-Identifier: MIT
#pragma once
// The text cursor of the active screen: position (1-based column and row) and
// shape (start and end scan line; 0, 0 stands for a hidden cursor). With the
// visible screen active (ActiveScreen == ScreenBase) the video BIOS holds it;
// otherwise the active virtual screen's cursor fields do.

#include <cstdint>

namespace qot {

/// An off-screen text screen; only its cursor fields, which come first, are
/// used here. Values are stored exactly as given (1-based, unconverted).
struct VirtualScreen {
  std::uint8_t CursorX = 0;
  std::uint8_t CursorY = 0;
  std::uint8_t ScanStart = 0;
  std::uint8_t ScanEnd = 0;
};

inline constexpr std::uint8_t MaxVirtualScreens = 12;

/// Number of the active virtual screen, 0 while the visible screen is active.
extern std::uint8_t VirtualScreenNo;
/// Slots 1..12 at indexes 0..11; nullptr is an empty slot.
extern VirtualScreen* VirtualScreens[MaxVirtualScreens];

/// The active screen's cursor: 1-based column and row, scan lines with only
/// their low four bits kept (a switched-off cursor reads as its lines' low bits).
void GetCursor(std::uint8_t& column, std::uint8_t& row, std::uint8_t& scanStart,
               std::uint8_t& scanEnd);
/// Moves the active screen's cursor to (`column`, `row`), 1-based, taken mod 256.
void SetCursorPos(std::uint8_t column, std::uint8_t row);
/// Sets the cursor's scan lines; 0, 0 switches the BIOS cursor off.
void SetCursorShape(std::uint8_t scanStart, std::uint8_t scanEnd);
/// SetCursorShape(0, 0).
void HideCursor();
/// The display's usual shape: 6..7 on a colour display, 12..13 on monochrome.
void RestoreCursor();

}  // namespace qot
