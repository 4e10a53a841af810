// SPDX-License-Identifier: MIT
#pragma once
// Which display the program runs on, where its text screen lies, and the two
// computations every writer shares: a cell's address and a colour attribute.

#include <cstdint>

#include "platform/screen_memory.h"

namespace qot {

/// The visible text screen: B000h:0000h in video mode 7, B800h:0000h otherwise.
extern platform::ScreenAddress ScreenBase;
/// The buffer every writer writes into; equal to ScreenBase after DetectDisplay.
extern platform::ScreenAddress ActiveScreen;
/// True unless the video mode is 7 (monochrome).
extern bool ColourDisplay;
/// True when every screen access must wait for the adapter's retrace (a colour
/// adapter that is neither an EGA nor a VGA).
extern bool SnowCheck;

/// Reads the video mode and settles the four variables above; runs once at
/// start-up. In mode 7 no adapter request is issued.
void DetectDisplay();

/// True when an EGA or VGA answers one of the three adapter requests, asked in
/// order and stopping at the first that answers.
bool EnhancedAdapterPresent();

/// The current video mode number (video service 0Fh).
std::uint8_t CurrentVideoMode();

/// Address of the character byte of cell (`column`, `row`), both 1-based, in a
/// buffer `rowWidth` cells wide: the offset grows by ((row-1)*rowWidth +
/// column-1)*2 in 16-bit arithmetic (wrapping), the segment stays. No range test.
platform::ScreenAddress CellOffset(std::uint8_t rowWidth, std::uint8_t column, std::uint8_t row,
                                   platform::ScreenAddress buffer);

/// The low byte of background*16 OR foreground; nothing is masked first, so a
/// foreground above 15 spills into the background bits.
std::uint8_t MakeAttribute(std::uint8_t foreground, std::uint8_t background);

}  // namespace qot
