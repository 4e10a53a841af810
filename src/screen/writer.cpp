// SPDX-License-Identifier: MIT
// The three lowest-level writers, the screen writers over ActiveScreen and
// the conveniences built on them. With SnowCheck on, interrupts stay off from
// the first status read to each store, so no handler can push the store out
// of the retrace it waited for.
#include "screen/writer.h"

#include "screen/display.h"

namespace qot {

namespace {
// Writes text and colours into screen memory, one cell of two bytes at a time. Three loops turn
// the start cell into an address once with CellOffset, then step along it, each store passing
// through AfterRetrace. The screen writers bind these loops to ActiveScreen with 80 cells a row,
// and the centring and rectangle functions are built on those. ActiveScreen is read afresh by each
// write, so it must be set, as DetectDisplay does, before the first one.
constexpr std::uint8_t ScreenColumns = 80;
constexpr std::uint8_t Space = 0x20;

// The offset wraps at 16 bits and the segment is left alone, matching the arithmetic of
// CellOffset.
platform::ScreenAddress Step(platform::ScreenAddress at, std::uint16_t bytes) {
  at.offset = static_cast<std::uint16_t>(at.offset + bytes);
  return at;
}
}  // namespace

void StoreCells(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, std::uint8_t attribute, const ScreenText& text) {
  platform::ScreenAddress at = CellOffset(rowWidth, column, row, buffer);
  for (std::size_t i = 0; i < text.Length(); ++i, at = Step(at, 2)) {
    // The attribute takes the high byte: attribute 0x1E with character 0x41 makes the word 0x1E41.
    const auto cell = static_cast<std::uint16_t>(attribute << 8 | text[i]);
    AfterRetrace([&] { platform::StoreScreenWord(at, cell); });
  }
}

void StoreChars(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, const ScreenText& text) {
  platform::ScreenAddress at = CellOffset(rowWidth, column, row, buffer);
  for (std::size_t i = 0; i < text.Length(); ++i, at = Step(at, 2))
    AfterRetrace([&] { platform::StoreScreenByte(at, text[i]); });
}

void StoreAttrs(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, std::uint8_t attribute, std::uint16_t count) {
  // CellOffset gives the character byte; the attribute lies one byte after it, and steps of two
  // then stay on attributes.
  platform::ScreenAddress at = Step(CellOffset(rowWidth, column, row, buffer), 1);
  for (std::uint16_t i = 0; i < count; ++i, at = Step(at, 2))
    AfterRetrace([&] { platform::StoreScreenByte(at, attribute); });
}

void WriteAt(std::uint8_t column, std::uint8_t row, std::uint8_t attribute, ScreenText text) {
  StoreCells(ActiveScreen, ScreenColumns, column, row, attribute, text);
}

void WriteKeepAttr(std::uint8_t column, std::uint8_t row, ScreenText text) {
  StoreChars(ActiveScreen, ScreenColumns, column, row, text);
}

void PaintRun(std::uint8_t column, std::uint8_t row, std::uint8_t attribute, std::uint8_t count) {
  StoreAttrs(ActiveScreen, ScreenColumns, column, row, attribute, count);
}

void WriteColoursAt(std::uint8_t column, std::uint8_t row, std::uint8_t foreground,
                    std::uint8_t background, ScreenText text) {
  WriteAt(column, row, MakeAttribute(foreground, background), text);
}

void WriteCentred(std::uint8_t left, std::uint8_t right, std::uint8_t row, std::uint8_t foreground,
                  std::uint8_t background, ScreenText text) {
  const auto length = static_cast<std::int16_t>(text.Length());
  const auto span = static_cast<std::int16_t>(right - left + 1);
  std::uint8_t column = left;
  // Halving rounds down: columns 10 to 20 span 11, so a text of 4 starts at 10 + 7 / 2 = 13, with
  // 3 blanks before it and 4 after.
  if (length < span) column = static_cast<std::uint8_t>(left + (span - length) / 2);
  WriteColoursAt(column, row, foreground, background, text);
}

void PaintArea(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom,
               std::uint8_t foreground, std::uint8_t background) {
  const std::uint8_t attribute = MakeAttribute(foreground, background);
  // With right just below left the width is 0 and nothing is painted; one column further back it
  // wraps to 255.
  const auto width = static_cast<std::uint8_t>(right - left + 1);
  // An int counter, so that a bottom row of 255 still ends the loop.
  for (int row = top; row <= bottom; ++row)
    PaintRun(left, static_cast<std::uint8_t>(row), attribute, width);
}

void ClearArea(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
               std::uint8_t foreground, std::uint8_t background) {
  // Clipping has to come before the count is taken: from left 1, a right of 100 would otherwise
  // ask for 100 blanks and RepeatChar would return one.
  if (right > ScreenColumns) right = ScreenColumns;
  const std::uint8_t attribute = MakeAttribute(foreground, background);
  // One string serves all rows. It is empty when right is left - 1.
  const ScreenText blanks = RepeatChar(static_cast<std::uint8_t>(right - left + 1), Space);
  for (int row = top; row <= bottom; ++row)
    WriteAt(static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(row), attribute, blanks);
}

ScreenText RepeatChar(std::uint8_t count, std::uint8_t character) {
  ScreenText text;
  // Counts above the string limit give a single copy, not a full string.
  const std::uint8_t copies = count > ScreenColumns ? 1 : count;
  for (std::uint8_t i = 0; i < copies; ++i) text.Append(character);
  return text;
}

}  // namespace qot
