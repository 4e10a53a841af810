// SPDX-License-Identifier: MIT
#pragma once
// One-cell borders of rectangles in the five box styles or in any character.

#include <cstdint>

namespace qot {

/// A frame style: 0..4 below; any other value draws the whole border with the
/// character in its low byte (the window stack reads 5..9 as 0..4 with a shadow).
using FrameStyle = std::int16_t;

inline constexpr FrameStyle FrameBlank = 0;        ///< spaces in the frame's colours
inline constexpr FrameStyle FrameSingle = 1;       ///< single line all round
inline constexpr FrameStyle FrameDouble = 2;       ///< double line all round
inline constexpr FrameStyle FrameDoubleSides = 3;  ///< double sides, single top and bottom
inline constexpr FrameStyle FrameSingleSides = 4;  ///< single sides, double top and bottom

/// Draws the border occupying columns `left`, `right` and rows `top`, `bottom`
/// (1-based; callers keep it on the screen) in MakeAttribute(fore, back); the
/// inside is untouched. Coordinates reach the writers as their low bytes. A
/// frame with right <= left has no horizontal runs and writes only its columns.
void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::uint8_t foreground, std::uint8_t background, FrameStyle style);

/// DrawFrame, then the inside cleared to spaces in the frame's own colours
/// (nothing to clear when right <= left + 1 or bottom <= top + 1).
void DrawFilledFrame(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                     std::uint8_t foreground, std::uint8_t background, FrameStyle style);

}  // namespace qot
