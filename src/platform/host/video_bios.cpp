// The host's video adapter: a VGA in text mode 3 (mode 7 when the terminal
// shows no colours), its BIOS state and the two text buffers that the
// terminal renderer draws from.
#include <array>
#include <cstdint>

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_capabilities.h"
#include "platform/screen_memory.h"
#include "platform/video_bios.h"

namespace host {
namespace {

constexpr std::uint16_t kMonoSegment = 0xB000;
constexpr std::uint16_t kColourSegment = 0xB800;
constexpr std::uint16_t kColourPageBytes = 0x1000;  // 80 × 25 × 2, rounded up as the BIOS does
constexpr int kPages = 8;

using VideoBuffer = std::array<std::uint8_t, 0x10000>;

struct CursorPlace {
  std::uint8_t row = 0, column = 0;
};

struct VideoState {
  std::uint8_t mode = 3;
  std::uint8_t page = 0;
  std::uint16_t shape = 0x0607;
  std::array<CursorPlace, kPages> cursor{};
  VideoBuffer mono{}, colour{};
};

void FillWithStartCell(VideoBuffer& buffer) {
  for (std::size_t i = 0; i < buffer.size(); i += 2) {
    buffer[i] = static_cast<std::uint8_t>(StartCell & 0xFF);
    buffer[i + 1] = static_cast<std::uint8_t>(StartCell >> 8);
  }
}

std::uint16_t DefaultShape(std::uint8_t mode) { return mode == 7 ? 0x0B0C : 0x0607; }

VideoState& Video() {
  static VideoState* state = [] {
    static VideoState s;
    // A terminal without colours gets the monochrome adapter's mode.
    s.mode = ModelFor(HostTerminal()) == ColourModel::Monochrome ? 7 : 3;
    s.shape = DefaultShape(s.mode);
    FillWithStartCell(s.mono);
    FillWithStartCell(s.colour);
    return &s;
  }();
  return *state;
}

VideoBuffer* BufferOf(std::uint16_t segment) {
  if (segment == kMonoSegment) return &Video().mono;
  if (segment == kColourSegment) return &Video().colour;
  return nullptr;
}

// The active page's place: segment by mode, offset by page.
platform::ScreenAddress ActivePage() {
  const VideoState& v = Video();
  if (v.mode == 7) return {kMonoSegment, 0};
  return {kColourSegment, static_cast<std::uint16_t>(v.page * kColourPageBytes)};
}

platform::ScreenAddress CellAddress(std::uint8_t page, const CursorPlace& place) {
  const VideoState& v = Video();
  const auto cell = static_cast<std::uint16_t>((place.row * ScreenColumns + place.column) * 2);
  if (v.mode == 7) return {kMonoSegment, cell};
  return {kColourSegment, static_cast<std::uint16_t>(page * kColourPageBytes + cell)};
}

void SetMode(std::uint8_t request) {
  VideoState& v = Video();
  v.mode = request & 0x7F;
  v.page = 0;
  v.shape = DefaultShape(v.mode);
  v.cursor.fill({});
  if ((request & 0x80) == 0) FillWithStartCell(v.mode == 7 ? v.mono : v.colour);
}

// Service 12h: the EGA/VGA adapter information and alternate select.
void AlternateSelect(platform::BiosRegisters& r) {
  if (r.bl() == 0x10) {
    r.set_bh(Video().mode == 7 ? 1 : 0);
    r.set_bl(3);  // 256 KiB
    r.cx = 0x0009;
  } else if (r.bl() == 0x32) {
    r.set_al(0x12);
  }
}

// The PC draws an underline from the lower scan lines and a block when the
// shape starts in the upper half of the cell.
CursorView CursorOnScreen() {
  const VideoState& v = Video();
  const std::uint8_t start = static_cast<std::uint8_t>(v.shape >> 8),
                     end = static_cast<std::uint8_t>(v.shape);
  CursorView view;
  view.visible = (start & 0x20) == 0 && !((start & 0x1F) == 0 && end == 0);
  const int cellHeight = v.mode == 7 ? 14 : 8;
  view.block = (start & 0x1F) < cellHeight / 2;
  view.row = v.cursor[v.page].row;
  view.column = v.cursor[v.page].column;
  return view;
}

}  // namespace

void TakeScreenSnapshot(ScreenSnapshot& snapshot) {
  platform::CopyWordsFromScreen(ActivePage(), snapshot.cells.data(),
                                static_cast<std::uint16_t>(snapshot.cells.size()));
  snapshot.monochrome = Video().mode == 7;
  snapshot.cursor = CursorOnScreen();
}

bool ScreenChangedSinceStart() {
  const platform::ScreenAddress page = ActivePage();
  for (std::uint16_t i = 0; i < ScreenColumns * ScreenRows; ++i) {
    if (platform::LoadScreenWord({page.segment, static_cast<std::uint16_t>(page.offset + i * 2)}) !=
        StartCell)
      return true;
  }
  return false;
}

}  // namespace host

namespace platform {

void CallVideoBios(BiosRegisters& r) {
  host::VideoState& v = host::Video();
  switch (r.ah()) {
    case 0x00:
      host::SetMode(r.al());
      break;
    case 0x01:
      v.shape = r.cx;
      break;
    case 0x02:
      v.cursor[r.bh() % host::kPages] = {r.dh(), r.dl()};
      break;
    case 0x03: {
      const host::CursorPlace place = v.cursor[r.bh() % host::kPages];
      r.set_dh(place.row);
      r.set_dl(place.column);
      r.cx = v.shape;
      break;
    }
    case 0x05:
      v.page = r.al() % host::kPages;
      break;
    case 0x08: {
      const auto page = static_cast<std::uint8_t>(r.bh() % host::kPages);
      r.ax = LoadScreenWord(host::CellAddress(page, v.cursor[page]));
      break;
    }
    case 0x0F:
      r.set_al(v.mode);
      r.set_ah(host::ScreenColumns);
      r.set_bh(v.page);
      break;
    case 0x12:
      host::AlternateSelect(r);
      break;
    case 0x1A:  // display combination: a VGA with a colour or a monochrome display
      r.set_al(0x1A);
      r.bx = v.mode == 7 ? 0x0007 : 0x0008;
      break;
    case 0x1C:
      r.set_al(0x1C);
      break;  // the VGA's state buffer: answers, so no snow wait
    default:
      break;
  }
}

std::uint8_t LoadScreenByte(ScreenAddress address) {
  const host::VideoBuffer* buffer = host::BufferOf(address.segment);
  return buffer ? (*buffer)[address.offset] : 0;
}

std::uint16_t LoadScreenWord(ScreenAddress address) {
  const auto high = static_cast<std::uint16_t>(address.offset + 1);  // wraps at 64 KiB
  return static_cast<std::uint16_t>(LoadScreenByte(address) |
                                    (LoadScreenByte({address.segment, high}) << 8));
}

void StoreScreenByte(ScreenAddress address, std::uint8_t value) {
  if (host::VideoBuffer* buffer = host::BufferOf(address.segment))
    (*buffer)[address.offset] = value;
}

void StoreScreenWord(ScreenAddress address, std::uint16_t value) {
  StoreScreenByte(address, static_cast<std::uint8_t>(value));
  StoreScreenByte({address.segment, static_cast<std::uint16_t>(address.offset + 1)},
                  static_cast<std::uint8_t>(value >> 8));
}

void CopyWordsFromScreen(ScreenAddress source, std::uint16_t* destination, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    destination[i] =
        LoadScreenWord({source.segment, static_cast<std::uint16_t>(source.offset + i * 2)});
}

void CopyWordsToScreen(const std::uint16_t* source, ScreenAddress destination,
                       std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    StoreScreenWord({destination.segment, static_cast<std::uint16_t>(destination.offset + i * 2)},
                    source[i]);
}

// A VGA needs no retrace wait; should a caller wait anyway, the display is
// always in retrace so the wait ends at once.
std::uint8_t ReadStatusPort() { return 0x09; }

// One thread and no interrupt handlers: nothing to switch.
void DisableInterrupts() {}
void EnableInterrupts() {}

}  // namespace platform
