// SPDX-License-Identifier: MIT
// Display detection, cell addressing and colour attributes.
#include "screen/display.h"

#include "platform/video_bios.h"

namespace qot {

platform::ScreenAddress ScreenBase{};
platform::ScreenAddress ActiveScreen{};
bool ColourDisplay = false;
bool SnowCheck = false;

namespace {
constexpr std::uint16_t MonoSegment = 0xB000;
constexpr std::uint16_t ColourSegment = 0xB800;
constexpr std::uint8_t MonochromeMode = 7;
}  // namespace

std::uint8_t CurrentVideoMode() {
  platform::BiosRegisters r;
  r.set_ah(0x0F);
  platform::CallVideoBios(r);
  return r.al();
}

bool EnhancedAdapterPresent() {
  // A VGA answers the state buffer size request.
  platform::BiosRegisters r;
  r.ax = 0x1C00;
  r.cx = 0x0007;
  platform::CallVideoBios(r);
  if (r.al() == 0x1C) return true;

  r = {};
  r.ax = 0x1200;
  r.set_bl(0x32);
  platform::CallVideoBios(r);
  if (r.al() == 0x12) return true;

  // An EGA fills in CX with its switch settings; nothing else touches it.
  r = {};
  r.set_ah(0x12);
  r.set_bl(0x10);
  r.cx = 0xFFFF;
  platform::CallVideoBios(r);
  return r.cx != 0xFFFF;
}

void DetectDisplay() {
  if (CurrentVideoMode() == MonochromeMode) {
    ScreenBase = {MonoSegment, 0};
    SnowCheck = false;
    ColourDisplay = false;
  } else {
    ScreenBase = {ColourSegment, 0};
    SnowCheck = !EnhancedAdapterPresent();
    ColourDisplay = true;
  }
  ActiveScreen = ScreenBase;
}

platform::ScreenAddress CellOffset(std::uint8_t rowWidth, std::uint8_t column, std::uint8_t row,
                                   platform::ScreenAddress buffer) {
  // 16-bit wrap-around throughout, as the offset register would give it.
  const auto cell = static_cast<std::uint16_t>((row - 1) * rowWidth + (column - 1));
  buffer.offset = static_cast<std::uint16_t>(buffer.offset + cell * 2);
  return buffer;
}

std::uint8_t MakeAttribute(std::uint8_t foreground, std::uint8_t background) {
  return static_cast<std::uint8_t>((background * 16) | foreground);
}

}  // namespace qot
