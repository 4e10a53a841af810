// The simulated screen memory, status port and interrupt switch, and the test
// controls over the display. Every access is by segment:offset into one
// emulated block; an address outside segments B000h and B800h reaches nothing.
#include <stdexcept>

#include "platform/screen_memory.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_video.h"
#include "platform/sim/video_state.h"

namespace sim {
namespace detail {

VideoState& Video() {
  static VideoState state;
  return state;
}

long VideoIndex(std::uint16_t segment, std::uint16_t offset) {
  if (segment != 0xB000 && segment != 0xB800) return -1;
  return static_cast<long>((segment - 0xB000u) * 16u + offset);
}

}  // namespace detail

void ResetVideo() { detail::Video() = detail::VideoState{}; }
void SetVideoMode(std::uint8_t mode) { detail::Video().mode = mode; }
std::uint8_t VideoMode() { return detail::Video().mode; }
void SetAdapterAnswer(AdapterAnswer answer) { detail::Video().adapter = answer; }
void SetDisplayPage(std::uint8_t page) { detail::Video().page = page; }
std::uint8_t DisplayPage() { return detail::Video().page; }
void SetBiosCursor(const BiosCursor& cursor) { detail::Video().cursor = cursor; }
BiosCursor GetBiosCursor() { return detail::Video().cursor; }

void ScriptStatusPort(const std::vector<std::uint8_t>& values) {
  detail::Video().statusScript.assign(values.begin(), values.end());
}
void SetStatusPortDefault(std::uint8_t value) { detail::Video().statusDefault = value; }
std::size_t StatusScriptLeft() { return detail::Video().statusScript.size(); }
bool InterruptsEnabled() { return detail::Video().interruptsOn; }

std::uint8_t PeekVideo(std::uint16_t segment, std::uint16_t offset) {
  const long index = detail::VideoIndex(segment, offset);
  return index < 0 ? 0 : detail::Video().memory[static_cast<std::size_t>(index)];
}

void PokeVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  const long index = detail::VideoIndex(segment, offset);
  if (index >= 0) detail::Video().memory[static_cast<std::size_t>(index)] = value;
}

std::vector<std::uint8_t> ScreenBytes(std::uint16_t segment) {
  std::vector<std::uint8_t> bytes(4000);
  for (std::uint16_t i = 0; i < 4000; ++i) bytes[i] = PeekVideo(segment, i);
  return bytes;
}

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
      return b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
  }
}

}  // namespace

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
      out.push_back(hex[a >> 4]);
      out.push_back(hex[a & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace sim

namespace platform {

namespace {
std::uint16_t Next(ScreenAddress a, std::uint16_t by) {
  return static_cast<std::uint16_t>(a.offset + by);
}
}  // namespace

std::uint8_t LoadScreenByte(ScreenAddress address) {
  sim::detail::Video().readsInARow = 0;
  sim::Record({sim::EventKind::ScreenLoad, address.segment, address.offset, 0, 1});
  return sim::PeekVideo(address.segment, address.offset);
}

std::uint16_t LoadScreenWord(ScreenAddress address) {
  sim::detail::Video().readsInARow = 0;
  sim::Record({sim::EventKind::ScreenLoad, address.segment, address.offset, 0, 2});
  return static_cast<std::uint16_t>(sim::PeekVideo(address.segment, address.offset) |
                                    sim::PeekVideo(address.segment, Next(address, 1)) << 8);
}

void StoreScreenByte(ScreenAddress address, std::uint8_t value) {
  sim::detail::Video().readsInARow = 0;
  sim::Record({sim::EventKind::ScreenStore, address.segment, address.offset, value, 1});
  sim::PokeVideo(address.segment, address.offset, value);
}

void StoreScreenWord(ScreenAddress address, std::uint16_t value) {
  sim::detail::Video().readsInARow = 0;
  sim::Record({sim::EventKind::ScreenStore, address.segment, address.offset, value, 2});
  sim::PokeVideo(address.segment, address.offset, static_cast<std::uint8_t>(value));
  sim::PokeVideo(address.segment, Next(address, 1), static_cast<std::uint8_t>(value >> 8));
}

void CopyWordsFromScreen(ScreenAddress source, std::uint16_t* destination, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    destination[i] =
        LoadScreenWord({source.segment, Next(source, static_cast<std::uint16_t>(i * 2))});
}

void CopyWordsToScreen(const std::uint16_t* source, ScreenAddress destination,
                       std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    StoreScreenWord({destination.segment, Next(destination, static_cast<std::uint16_t>(i * 2))},
                    source[i]);
}

std::uint8_t ReadStatusPort() {
  auto& v = sim::detail::Video();
  // A script that never signals a retrace would hang the wait; fail instead.
  if (++v.readsInARow > sim::detail::MaxReadsInARow)
    throw std::logic_error("status port read a million times without a screen access");
  std::uint8_t value = v.statusDefault;
  if (!v.statusScript.empty()) {
    value = v.statusScript.front();
    v.statusScript.pop_front();
  }
  sim::Record({sim::EventKind::StatusPortRead, value});
  return value;
}

void DisableInterrupts() {
  sim::detail::Video().interruptsOn = false;
  sim::Record({sim::EventKind::InterruptsOff});
}

void EnableInterrupts() {
  sim::detail::Video().interruptsOn = true;
  sim::Record({sim::EventKind::InterruptsOn});
}

}  // namespace platform
