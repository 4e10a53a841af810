// SPDX-License-Identifier: MIT
// The window stack: open windows save the cells and the cursor they cover,
// closing the top one gives them back. Records and saved cells are the only
// memory the program takes from the heap, always after asking for room.
#include "windows/window_stack.h"

#include "platform/memory.h"
#include "screen/frames.h"
#include "screen/writer.h"
#include "windows/cursor.h"
#include "windows/regions.h"
#include "windows/window_errors.h"

namespace qot {

WindowRecord* WindowStack[MaxWindows] = {};
std::uint8_t WindowDepth = 0;
std::uint8_t ShadowColour = 8;

namespace {

constexpr std::uint8_t MaxWindowsExceeded = 2;
constexpr std::uint8_t InsufficientMemory = 3;
constexpr std::uint8_t VisibleScreenNeeded = 10;
constexpr std::uint8_t ShadowBlock = 0xDB;
constexpr std::uint8_t FirstShadowStyle = 5;
constexpr std::uint8_t LastShadowStyle = 9;

bool ShadowAsked(std::int16_t x1, FrameStyle style) {
  const auto low = static_cast<std::uint8_t>(style);
  return low >= FirstShadowStyle && low <= LastShadowStyle && x1 > 1;
}

std::uint8_t Low(int value) { return static_cast<std::uint8_t>(value); }

// The cell buffer's size in bytes, from the record's own rectangle, in 16-bit
// arithmetic: the same when it is taken and when it is given back.
std::uint16_t CellBufferBytes(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
  return static_cast<std::uint16_t>((x2 - x1 + 1) * (y2 - y1 + 1) * 2);
}

// What SaveRegion really copies for that rectangle. A backwards or oversized
// rectangle can make the 16-bit size above smaller than this; such a window
// is refused like one without memory rather than overrun its buffer.
std::uint32_t BytesCopied(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
  const std::uint32_t width = Low(x2 - x1 + 1);
  const std::uint32_t rows = y2 >= y1 ? static_cast<std::uint32_t>(y2 - y1 + 1) : 0;
  return width * rows * 2;
}

void DrawShadow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const ScreenText block = RepeatChar(1, ShadowBlock);
  const auto firstRow = static_cast<std::int16_t>(y1 + 1);
  const auto lastRow = static_cast<std::int16_t>(y2 + 1);
  for (int row = firstRow; row <= lastRow; ++row)
    WriteColoursAt(Low(x1 - 1), Low(row), ShadowColour, 0, block);
  WriteColoursAt(Low(x1), Low(y2 + 1), ShadowColour, 0, RepeatChar(Low(x2 - x1 - 1), ShadowBlock));
}

}  // namespace

void PushWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::uint8_t /*foreground*/, std::uint8_t /*background*/, FrameStyle style) {
  if (WindowDepth >= MaxWindows) {
    ReportWindowError(MaxWindowsExceeded);
    return;
  }
  if (platform::LargestFreeBlock() < sizeof(WindowRecord)) {
    ReportWindowError(InsufficientMemory);
    return;
  }
  LastWindowError = 0;
  ++WindowDepth;
  auto* record = static_cast<WindowRecord*>(platform::Allocate(sizeof(WindowRecord)));
  *record = WindowRecord{};
  WindowStack[WindowDepth - 1] = record;

  if (ShadowAsked(x1, style)) {
    --x1;
    ++y2;
  }
  record->X1 = Low(x1);
  record->Y1 = Low(y1);
  record->X2 = Low(x2);
  record->Y2 = Low(y2);
  const std::uint16_t size = CellBufferBytes(record->X1, record->Y1, record->X2, record->Y2);
  if (platform::LargestFreeBlock() < size ||
      size < BytesCopied(record->X1, record->Y1, record->X2, record->Y2)) {
    platform::Release(record, sizeof(WindowRecord));
    WindowStack[WindowDepth - 1] = nullptr;
    --WindowDepth;
    ReportWindowError(InsufficientMemory);
    return;
  }

  record->Cells = static_cast<std::uint16_t*>(platform::Allocate(size));
  SaveRegion(record->X1, record->Y1, record->X2, record->Y2, record->Cells);
  GetCursor(record->CursorX, record->CursorY, record->ScanStart, record->ScanEnd);
}

void OpenWindow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::uint8_t foreground, std::uint8_t background, FrameStyle style) {
  if (VirtualScreenNo != 0) {
    LastWindowError = VisibleScreenNeeded;
    return;
  }
  LastWindowError = 0;
  // A refused window is still drawn; only its bookkeeping is missing.
  PushWindow(x1, y1, x2, y2, foreground, background, style);
  const bool shadow = ShadowAsked(x1, style);
  const auto frameStyle = shadow ? static_cast<FrameStyle>(style - FirstShadowStyle) : style;
  DrawFilledFrame(x1, y1, x2, y2, foreground, background, frameStyle);
  if (shadow) DrawShadow(x1, y1, x2, y2);
}

void CloseWindow() {
  if (VirtualScreenNo != 0) {
    LastWindowError = VisibleScreenNeeded;
    return;
  }
  LastWindowError = 0;
  if (WindowDepth == 0) return;
  WindowRecord* record = WindowStack[WindowDepth - 1];
  RestoreRegion(record->X1, record->Y1, record->X2, record->Y2, record->Cells);
  SetCursorPos(record->CursorX, record->CursorY);
  SetCursorShape(record->ScanStart, record->ScanEnd);
  platform::Release(record->Cells, CellBufferBytes(record->X1, record->Y1, record->X2, record->Y2));
  platform::Release(record, sizeof(WindowRecord));
  WindowStack[WindowDepth - 1] = nullptr;
  --WindowDepth;
}

void FillArea(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
              std::uint8_t foreground, std::uint8_t background, std::uint8_t character) {
  LastWindowError = 0;
  PaintArea(x1, y1, x2, y2, foreground, background);
  const ScreenText run = RepeatChar(Low(x2 - x1 + 1), character);
  for (int row = y1; row <= y2; ++row) WriteKeepAttr(x1, Low(row), run);
}

void StartWindowStack() {
  for (VirtualScreen*& slot : VirtualScreens) slot = nullptr;
  LastWindowError = 0;
  StopOnWindowError = false;
  ShadowColour = 8;
}

}  // namespace qot
