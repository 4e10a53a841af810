// The three lowest-level writers and the retrace wait that guards each store
// on an adapter that shows snow when its memory is touched while it draws.
#include "screen/display.h"
#include "screen/writer.h"

namespace qot {

namespace {

constexpr std::uint8_t VerticalRetrace = 0x08;
constexpr std::uint8_t NotDrawing = 0x01;

// Interrupts stay off from the first status read to the store, so no handler
// can push the store out of the retrace it waited for.
void StoreWord(platform::ScreenAddress at, std::uint16_t value) {
  if (!SnowCheck) {
    platform::StoreScreenWord(at, value);
    return;
  }
  platform::DisableInterrupts();
  RetraceWait();
  platform::StoreScreenWord(at, value);
  platform::EnableInterrupts();
}

void StoreByte(platform::ScreenAddress at, std::uint8_t value) {
  if (!SnowCheck) {
    platform::StoreScreenByte(at, value);
    return;
  }
  platform::DisableInterrupts();
  RetraceWait();
  platform::StoreScreenByte(at, value);
  platform::EnableInterrupts();
}

platform::ScreenAddress Step(platform::ScreenAddress at, std::uint16_t bytes) {
  at.offset = static_cast<std::uint16_t>(at.offset + bytes);
  return at;
}

}  // namespace

void RetraceWait() {
  std::uint8_t status = platform::ReadStatusPort();
  if (status & VerticalRetrace) return;
  // A horizontal retrace already under way may end before the store: let it pass.
  while (status & NotDrawing) {
    status = platform::ReadStatusPort();
    if (status & VerticalRetrace) return;
  }
  do {
    status = platform::ReadStatusPort();
  } while (!(status & NotDrawing));
}

void StoreCells(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, std::uint8_t attribute, const ScreenText& text) {
  platform::ScreenAddress at = CellOffset(rowWidth, column, row, buffer);
  for (std::size_t i = 0; i < text.Length(); ++i, at = Step(at, 2))
    StoreWord(at, static_cast<std::uint16_t>(attribute << 8 | text[i]));
}

void StoreChars(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, const ScreenText& text) {
  platform::ScreenAddress at = CellOffset(rowWidth, column, row, buffer);
  for (std::size_t i = 0; i < text.Length(); ++i, at = Step(at, 2)) StoreByte(at, text[i]);
}

void StoreAttrs(platform::ScreenAddress buffer, std::uint8_t rowWidth, std::uint8_t column,
                std::uint8_t row, std::uint8_t attribute, std::uint16_t count) {
  platform::ScreenAddress at = Step(CellOffset(rowWidth, column, row, buffer), 1);
  for (std::uint16_t i = 0; i < count; ++i, at = Step(at, 2)) StoreByte(at, attribute);
}

}  // namespace qot
