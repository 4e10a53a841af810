// SPDX-License-Identifier: MIT
#pragma once
// The chosen quote cut into display lines, and the box that holds them.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/short_string.h"

namespace qot {

/// Room for display lines: 21 is the most that keeps the box on 25 rows.
inline constexpr std::size_t QuoteLineSlots = 21;

/// The display lines, entry i (1-based) at QuoteLines[i - 1].
extern std::array<ShortString<70>, QuoteLineSlots> QuoteLines;
/// Entries of QuoteLines in use, 0..21.
extern std::int16_t LineCount;
/// Widest of Title, Footer and the display lines (0..70).
extern std::int16_t BoxWidth;
/// Widest display line (0 when there is none).
extern std::int16_t LongestLine;
/// Spaces written in front of every display line (0..35).
extern std::int16_t LinePad;

/// The outer frame, 1-based screen columns and rows, all four inclusive.
struct QuoteBoxRect {
  std::int16_t BoxLeft = 0;
  std::int16_t BoxTop = 0;
  std::int16_t BoxRight = 0;
  std::int16_t BoxBottom = 0;
};
extern QuoteBoxRect QuoteBox;

/// Cuts LineBuffer at each 02h into QuoteLines (each cut to 70, lines past
/// the 21st dropped, no line after a final separator), restores every
/// character by adding ScrambleOffset, and empties LineBuffer.
void SplitQuote();

/// Sets BoxWidth, LongestLine, LinePad and QuoteBox: the box is
/// BoxWidth + 4 columns by LineCount + 4 rows, centred on the 80 x 25 screen.
void LayoutQuoteBox();

}  // namespace qot
