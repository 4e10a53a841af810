// The three lowest-level writers and the retrace wait that guards each store
// on an adapter that shows snow when its memory is touched while it draws.
// Interrupts stay off from the first status read to the store, so no handler
// can push the store out of the retrace it waited for.
#include "screen/display.h"
#include "screen/writer.h"

namespace qot {

namespace {

constexpr std::uint8_t VerticalRetrace = 0x08;
constexpr std::uint8_t NotDrawing = 0x01;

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
  for (std::size_t i = 0; i < text.Length(); ++i, at = Step(at, 2)) {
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
  platform::ScreenAddress at = Step(CellOffset(rowWidth, column, row, buffer), 1);
  for (std::uint16_t i = 0; i < count; ++i, at = Step(at, 2))
    AfterRetrace([&] { platform::StoreScreenByte(at, attribute); });
}

}  // namespace qot
