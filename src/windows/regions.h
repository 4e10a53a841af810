// SPDX-License-Identifier: MIT
#pragma once
// Copies of screen rectangles and runs of cells between ActiveScreen and
// memory, with the retrace wait around every screen access when SnowCheck is on.

#include <cstdint>

#include "platform/screen_memory.h"

namespace qot {

/// Copies rectangle x1..x2 × y1..y2 of ActiveScreen (row pitch 160 bytes) into
/// `cells`, (x2-x1+1) mod 256 cells a row; no row when y1 > y2.
void SaveRegion(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                std::uint16_t* cells);
/// Copies `cells` back into the same rectangle of ActiveScreen.
void RestoreRegion(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                   const std::uint16_t* cells);
/// Copies `count` cells from the screen to memory, one retrace wait per cell
/// when SnowCheck is on.
void CopyFromScreen(platform::ScreenAddress source, std::uint16_t* destination,
                    std::uint16_t count);
/// Copies `count` cells from memory to the screen, one retrace wait per cell
/// when SnowCheck is on.
void CopyToScreen(const std::uint16_t* source, platform::ScreenAddress destination,
                  std::uint16_t count);

}  // namespace qot
