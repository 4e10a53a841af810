// SPDX-License-Identifier: MIT
#pragma once
// The host PC's devices as the terminal side sees them: the PC's device
// model powered on for the user's terminal, the screen to draw, and the
// keyboard buffer and mouse driver that terminal input fills.

#include <array>
#include <cstdint>

#include "platform/devices/machine.h"
#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_mouse_report.h"
#include "platform/host/terminal_renderer.h"

namespace host {

/// What every cell of the emulated screens holds when the program starts: a
/// space in light grey on black.
inline constexpr std::uint16_t StartCell = devices::BlankCell;

/// The host PC, powered on at the first call: a VGA in text mode 3, or 7 when
/// the terminal shows no colours, video memory full of StartCell, and a mouse
/// driver when the terminal reports the mouse.
devices::Machine& Devices();

/// Puts the host PC back in its power-on state.
void PowerOnDevices();

/// Puts the host PC in the power-on state it has on a terminal of `terminal`'s
/// traits (for tests: no terminfo and no environment read).
void PowerOnDevices(const TerminalTraits& terminal);

/// The active page and the cursor at one moment.
struct ScreenSnapshot {
  std::array<std::uint16_t, ScreenColumns * ScreenRows> cells{};
  bool monochrome = false;  ///< video mode 7
  CursorView cursor{};
};

/// Copies the page shown (B800h at the page's offset, or B000:0000 in mode 7) and the cursor.
void TakeScreenSnapshot(ScreenSnapshot& snapshot);

/// True when some cell of the page shown no longer holds StartCell.
bool ScreenChangedSinceStart();

/// Puts a key word (scan code high, character low) at the end of the
/// keyboard buffer; a full buffer drops it, as the PC does.
void PutKey(std::uint16_t key);

/// The break key: sets the break flag and leaves the 0000h key in the buffer.
void PressBreakKey();

/// Feeds one terminal mouse report to the emulated driver; the screen's first
/// cell stands at the 0-based terminal offsets given.
void FeedMouseReport(const MouseReport& report, int columnOffset, int rowOffset);

}  // namespace host
