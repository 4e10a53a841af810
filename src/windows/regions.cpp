// SPDX-License-Identifier: MIT
// Copies of screen rectangles between ActiveScreen and memory, row by row,
// with the retrace wait around every single screen access when SnowCheck is on.
#include "windows/regions.h"

#include "screen/display.h"
#include "screen/retrace.h"

namespace qot {

namespace {

constexpr std::uint16_t RowPitchBytes = 160;

platform::ScreenAddress WordAt(platform::ScreenAddress start, std::uint16_t index) {
  start.offset = static_cast<std::uint16_t>(start.offset + index * 2);
  return start;
}

// The screen side of row `row`, column `x1`: always an 80-cell row pitch.
platform::ScreenAddress RowStart(std::uint8_t x1, int row) {
  platform::ScreenAddress at = ActiveScreen;
  at.offset = static_cast<std::uint16_t>(at.offset + (x1 - 1) * 2 + (row - 1) * RowPitchBytes);
  return at;
}

template <typename Copy>
void ForEachRow(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2, Copy copy) {
  const auto width = static_cast<std::uint8_t>(x2 - x1 + 1);
  for (int row = y1; row <= y2; ++row)
    copy(RowStart(x1, row), static_cast<std::size_t>(row - y1) * width, width);
}

}  // namespace

void CopyFromScreen(platform::ScreenAddress source, std::uint16_t* destination,
                    std::uint16_t count) {
  if (!SnowCheck) {
    platform::CopyWordsFromScreen(source, destination, count);
    return;
  }
  // Memory is written only after interrupts are back on.
  for (std::uint16_t i = 0; i < count; ++i)
    destination[i] = AfterRetrace([&] { return platform::LoadScreenWord(WordAt(source, i)); });
}

void CopyToScreen(const std::uint16_t* source, platform::ScreenAddress destination,
                  std::uint16_t count) {
  if (!SnowCheck) {
    platform::CopyWordsToScreen(source, destination, count);
    return;
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint16_t cell = source[i];
    AfterRetrace([&] { platform::StoreScreenWord(WordAt(destination, i), cell); });
  }
}

void SaveRegion(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                std::uint16_t* cells) {
  ForEachRow(x1, y1, x2, y2,
             [cells](platform::ScreenAddress screen, std::size_t at, std::uint8_t w) {
               CopyFromScreen(screen, cells + at, w);
             });
}

void RestoreRegion(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                   const std::uint16_t* cells) {
  ForEachRow(x1, y1, x2, y2,
             [cells](platform::ScreenAddress screen, std::size_t at, std::uint8_t w) {
               CopyToScreen(cells + at, screen, w);
             });
}

}  // namespace qot
