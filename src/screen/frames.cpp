// SPDX-License-Identifier: MIT
// Frames: the border of a rectangle in one of the box styles or any character.
#include "screen/frames.h"

#include <array>

#include "screen/display.h"
#include "screen/writer.h"

namespace qot {

namespace {

struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr std::array<FrameChars, 5> BoxStyles{{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},  // single line
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},  // double line
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},  // double sides, single top and bottom
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},  // single sides, double top and bottom
}};

FrameChars CharsOf(FrameStyle style) {
  if (style >= 0 && style < static_cast<FrameStyle>(BoxStyles.size()))
    return BoxStyles[static_cast<std::size_t>(style)];
  const auto c = static_cast<std::uint8_t>(style);
  return {c, c, c, c, c, c};
}

std::uint8_t Low(std::int16_t value) { return static_cast<std::uint8_t>(value); }

ScreenText OneChar(std::uint8_t c) { return RepeatChar(1, c); }

}  // namespace

void DrawFrame(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::uint8_t foreground, std::uint8_t background, FrameStyle style) {
  const FrameChars chars = CharsOf(style);
  const std::uint8_t attribute = MakeAttribute(foreground, background);
  // A frame one column wide has no horizontal run: the count of -1 would
  // otherwise reach RepeatChar as 255 and put one cell past the right edge.
  const auto runLength = static_cast<std::int16_t>(right - left - 1);
  const ScreenText edge =
      runLength < 0 ? ScreenText() : RepeatChar(Low(runLength), chars.horizontal);
  const auto inner = static_cast<std::uint8_t>(left + 1);

  WriteAt(Low(left), Low(top), attribute, OneChar(chars.topLeft));
  WriteAt(inner, Low(top), attribute, edge);
  WriteAt(Low(right), Low(top), attribute, OneChar(chars.topRight));
  // The row bounds are 16-bit values, as the frame's own arithmetic gives them.
  const auto firstRow = static_cast<std::int16_t>(top + 1);
  const auto lastRow = static_cast<std::int16_t>(bottom - 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    WriteAt(Low(left), static_cast<std::uint8_t>(row), attribute, OneChar(chars.vertical));
    WriteAt(Low(right), static_cast<std::uint8_t>(row), attribute, OneChar(chars.vertical));
  }
  WriteAt(Low(left), Low(bottom), attribute, OneChar(chars.bottomLeft));
  WriteAt(inner, Low(bottom), attribute, edge);
  WriteAt(Low(right), Low(bottom), attribute, OneChar(chars.bottomRight));
}

void DrawFilledFrame(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                     std::uint8_t foreground, std::uint8_t background, FrameStyle style) {
  DrawFrame(left, top, right, bottom, foreground, background, style);
  // Narrower than two columns there is no inside; ClearArea would be handed
  // a backwards rectangle whose count wraps to a cell beyond the frame.
  if (static_cast<std::int16_t>(right - left) < 1) return;
  ClearArea(static_cast<std::int16_t>(left + 1), static_cast<std::int16_t>(top + 1),
            static_cast<std::int16_t>(right - 1), static_cast<std::int16_t>(bottom - 1), foreground,
            background);
}

}  // namespace qot
