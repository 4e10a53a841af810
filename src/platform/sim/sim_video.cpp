// SPDX-License-Identifier: MIT
// Test controls over the simulated display: its mode, adapter, page and
// cursor, the status port's script, and video memory read and written
// without the log.
#include "platform/sim/sim_video.h"

#include "platform/sim/sim_machine.h"

namespace sim {

namespace {
devices::VideoAdapter& Video() { return detail::Pc().video; }
}  // namespace

void ResetVideo() {
  // Replaces the whole adapter with the same arguments that PowerOn in sim_machine.cpp uses; the
  // two must agree for a reset to give the power-on state.
  Video() = devices::VideoAdapter(AdapterAnswer::None, 3, 0);
  detail::Pc().interruptsEnabled = true;
  // Besides dropping scripted values, this restores the fallback and zeroes the run of reads.
  detail::Status() = detail::StatusScript{};
}

void SetVideoMode(std::uint8_t mode) { Video().ForceMode(mode); }
std::uint8_t VideoMode() { return Video().Mode(); }
void SetAdapterAnswer(AdapterAnswer answer) { Video().SetAnswer(answer); }
void SetDisplayPage(std::uint8_t page) { Video().SelectPage(page); }

// The position goes to the page selected at the time of the call, so SetDisplayPage must come
// first when another page is meant. The shape packs ch into the high byte: ch 6 and cl 7 give
// 0607h.
void SetBiosCursor(const BiosCursor& cursor) {
  Video().SetCursor(Video().Page(), {cursor.row, cursor.column});
  Video().SetShape(static_cast<std::uint16_t>(cursor.ch << 8 | cursor.cl));
}

BiosCursor GetBiosCursor() {
  const devices::CursorPlace place = Video().Cursor(Video().Page());
  const std::uint16_t shape = Video().Shape();
  return {place.row, place.column, static_cast<std::uint8_t>(shape >> 8),
          static_cast<std::uint8_t>(shape)};
}

// Replaces values not yet read instead of adding to them; the fallback and the count of reads in a
// row stay as they are.
void ScriptStatusPort(const std::vector<std::uint8_t>& values) {
  detail::Status().values.assign(values.begin(), values.end());
}
void SetStatusPortDefault(std::uint8_t value) { detail::Status().fallback = value; }
bool InterruptsEnabled() { return detail::Pc().interruptsEnabled; }

// Asks the adapter directly, so unlike LoadScreenByte it logs nothing and does not end a run of
// status reads.
std::uint8_t PeekVideo(std::uint16_t segment, std::uint16_t offset) {
  return Video().Load({segment, offset});
}

void PokeVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  Video().Store({segment, offset}, value);
}

std::vector<std::uint8_t> ScreenBytes(std::uint16_t segment) {
  // 80 columns by 25 rows at two bytes a cell, character first and attribute second.
  std::vector<std::uint8_t> bytes(4000);
  for (std::uint16_t i = 0; i < 4000; ++i) bytes[i] = PeekVideo(segment, i);
  return bytes;
}

// The bytes depend on the seed alone, so a test can repeat a pattern. Unsigned arithmetic wraps by
// definition, and bits 16 to 23 are taken because the low bits of such a generator repeat after
// short cycles. Seed 0 starts x at 12345 and stores DCh first.
void FillScreenPattern(std::uint16_t segment, std::uint32_t seed) {
  std::uint32_t x = seed * 2654435761u + 12345u;
  for (std::uint16_t i = 0; i < 4000; ++i) {
    x = x * 1103515245u + 12345u;
    PokeVideo(segment, i, static_cast<std::uint8_t>(x >> 16));
  }
}

namespace {

char Glyph(std::uint8_t b) {
  switch (b) {
    case 0xB3:
    case 0xBA:
      return '|';
    case 0xC4:
      return '-';
    case 0xCD:
      return '=';
    case 0xDA:
    case 0xBF:
    case 0xC0:
    case 0xD9:
    case 0xC9:
    case 0xBB:
    case 0xC8:
    case 0xBC:
    case 0xD6:
    case 0xB7:
    case 0xD3:
    case 0xBD:
    case 0xD5:
    case 0xB8:
    case 0xD4:
    case 0xBE:
      return '+';
    case 0xDB:
    case 0xB1:
      return '#';
    default:
      // Only 20h to 7Eh pass unchanged; 00h and 7Fh both show as a dot. Different bytes can
      // therefore render alike, and an exact comparison needs ScreenBytes.
      return b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
  }
}

}  // namespace

// Characters sit at even offsets: row 1, column 2 is read from (80 + 2) * 2 = 164. Each row ends
// in a newline, the last one too.
std::string RenderScreen(std::uint16_t segment) {
  std::string out;
  for (std::uint16_t row = 0; row < 25; ++row) {
    for (std::uint16_t col = 0; col < 80; ++col)
      out.push_back(Glyph(PeekVideo(segment, static_cast<std::uint16_t>((row * 80 + col) * 2))));
    out.push_back('\n');
  }
  return out;
}

std::string RenderAttributes(std::uint16_t segment) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint16_t row = 0; row < 25; ++row) {
    for (std::uint16_t col = 0; col < 80; ++col) {
      const std::uint8_t a =
          PeekVideo(segment, static_cast<std::uint16_t>((row * 80 + col) * 2 + 1));
      // Two digits per cell, high nibble first, so 1Fh prints as 1F and screen column n starts at
      // text column 2n.
      out.push_back(hex[a >> 4]);
      out.push_back(hex[a & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace sim
