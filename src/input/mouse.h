// SPDX-License-Identifier: MIT
#pragma once
// The mouse driver as the key reader sees it: detection at start-up, the
// pointer's text cell and buttons, placing the pointer, the press counts, and
// the mouse settings (presence and movement thresholds).

#include <cstdint>

namespace qot {

/// The buttons down: 0 none, 1 left only, 2 right only, 3 left and right.
using MouseButtons = std::uint8_t;

/// True when a mouse driver answered at start-up; set once by StartKeyInput.
extern bool MousePresent;
/// Rows the pointer must be beyond the centre row to count as moved (0 before start-up).
extern std::int16_t MouseRowThreshold;
/// Columns the pointer must be beyond the centre column to count as moved (0 before start-up).
extern std::int16_t MouseColThreshold;

/// True when a driver is installed and its reset answers non-zero; a null
/// vector or one pointing at a bare return gives false without calling it.
bool DetectMouse();

/// The buttons (middle and higher buttons ignored) and the pointer's text cell,
/// 0-based: column 0..79, row 0..24 (virtual pixel div 8).
void ReadMouse(MouseButtons& buttons, std::uint16_t& col, std::uint16_t& row);

/// Puts the pointer on the last pixel of 1-based cell (col, row): pixel
/// 8*col-1, 8*row-1 in 16-bit arithmetic; no range check.
void PlaceMouse(std::int16_t col, std::int16_t row);

/// True when `button` (0 left, 1 right) was pressed since the last such
/// question for it; the driver's count goes back to 0. Does not wait for release.
bool MouseButtonPressed(std::uint16_t button);

}  // namespace qot
