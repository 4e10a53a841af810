// SPDX-License-Identifier: MIT
// The text display: video memory as one block the two segments overlap in,
// and the video BIOS's services over it. Where the PC's BIOS keeps state per
// display page (the cursor), so does this one.
#include "platform/devices/video_adapter.h"

namespace devices {
namespace {

constexpr std::uint8_t MonochromeMode = 7;
constexpr std::uint16_t WindowBytes = 0x8000;  // what a mode set clears
constexpr std::uint16_t ColourShape = 0x0607;
constexpr std::uint16_t MonochromeShape = 0x0B0C;
constexpr std::uint8_t CursorOffBit = 0x20;
constexpr std::uint8_t ScanLineBits = 0x1F;

std::uint16_t DefaultShape(std::uint8_t mode) {
  return mode == MonochromeMode ? MonochromeShape : ColourShape;
}

// The index into the block of segment:offset, or -1 outside both segments.
long IndexOf(platform::ScreenAddress address) {
  if (address.segment != MonoSegment && address.segment != ColourSegment) return -1;
  return static_cast<long>((address.segment - MonoSegment) * 16u + address.offset);
}

platform::ScreenAddress Plus(platform::ScreenAddress address, std::uint16_t bytes) {
  address.offset = static_cast<std::uint16_t>(address.offset + bytes);
  return address;
}

}  // namespace

VideoAdapter::VideoAdapter(AdapterAnswer answer, std::uint8_t mode, std::uint16_t fill)
    : answer_(answer), mode_(mode), shape_(DefaultShape(mode)) {
  Fill(fill);
}

std::uint8_t VideoAdapter::Load(platform::ScreenAddress address) const {
  const long index = IndexOf(address);
  if (index < 0) return 0;
  const auto at = static_cast<std::size_t>(index);
  if (!written_[at / PageBytes]) return static_cast<std::uint8_t>(at % 2 ? fill_ >> 8 : fill_);
  return memory_[at];
}

std::uint16_t VideoAdapter::LoadWord(platform::ScreenAddress address) const {
  return static_cast<std::uint16_t>(Load(address) | Load(Plus(address, 1)) << 8);
}

void VideoAdapter::Store(platform::ScreenAddress address, std::uint8_t value) {
  const long index = IndexOf(address);
  if (index < 0) return;
  const auto at = static_cast<std::size_t>(index);
  const std::size_t page = at / PageBytes;
  if (!written_[page]) {
    // The page takes the fill only now; until then no byte of it was touched.
    for (std::size_t i = page * PageBytes; i < (page + 1) * PageBytes; i += 2) {
      memory_[i] = static_cast<std::uint8_t>(fill_);
      memory_[i + 1] = static_cast<std::uint8_t>(fill_ >> 8);
    }
    written_[page] = true;
  }
  memory_[at] = value;
}

void VideoAdapter::StoreWord(platform::ScreenAddress address, std::uint16_t value) {
  Store(address, static_cast<std::uint8_t>(value));
  Store(Plus(address, 1), static_cast<std::uint8_t>(value >> 8));
}

// The fill reaches a page when the page is first written: the host shows one
// page of the 96 KiB, and memory never touched costs the process nothing.
void VideoAdapter::Fill(std::uint16_t cell) {
  fill_ = cell;
  written_.fill(false);
}

void VideoAdapter::SelectPage(std::uint8_t page) {
  page_ = static_cast<std::uint8_t>(page % Pages);
}

std::uint8_t VideoAdapter::Columns() const { return mode_ <= 1 ? 40 : 80; }

platform::ScreenAddress VideoAdapter::PageStart(std::uint8_t page) const {
  page = static_cast<std::uint8_t>(page % Pages);
  if (mode_ == MonochromeMode) return {MonoSegment, static_cast<std::uint16_t>(page * 0x1000)};
  // A page holds 25 rows rounded up to 2 or 4 KiB, as the BIOS lays them out.
  const std::uint16_t pageBytes = Columns() == 40 ? 0x0800 : 0x1000;
  return {ColourSegment, static_cast<std::uint16_t>(page * pageBytes)};
}

bool VideoAdapter::CursorVisible() const {
  const auto start = static_cast<std::uint8_t>(shape_ >> 8);
  const auto end = static_cast<std::uint8_t>(shape_);
  return (start & CursorOffBit) == 0 && !((start & ScanLineBits) == 0 && end == 0);
}

// The PC draws an underline from the lower scan lines and a block when the
// shape starts in the upper half of the character cell.
bool VideoAdapter::CursorIsBlock() const {
  const int cellHeight = mode_ == MonochromeMode ? 14 : 8;
  return ((shape_ >> 8) & ScanLineBits) < cellHeight / 2;
}

bool VideoAdapter::Answers(AdapterAnswer request) const {
  return answer_ != AdapterAnswer::None && answer_ <= request;
}

// Setting a mode clears its 32 KiB window to blanks, shows page 0 and homes
// every cursor with the mode's usual shape; bit 7 of AL keeps the memory.
void VideoAdapter::SetMode(std::uint8_t request) {
  mode_ = request & 0x7F;
  page_ = 0;
  shape_ = DefaultShape(mode_);
  cursors_.fill({});
  if (request & 0x80) return;
  const platform::ScreenAddress window{mode_ == MonochromeMode ? MonoSegment : ColourSegment, 0};
  for (std::uint16_t offset = 0; offset < WindowBytes;
       offset = static_cast<std::uint16_t>(offset + 2))
    StoreWord(Plus(window, offset), BlankCell);
}

// Service 12h: the adapter information (BL 10h) and video addressing (BL 32h).
void VideoAdapter::AlternateSelect(platform::BiosRegisters& r) const {
  if (r.bl() == 0x10 && Answers(AdapterAnswer::Third)) {
    r.set_bh(mode_ == MonochromeMode ? 1 : 0);
    r.set_bl(3);    // 256 KiB
    r.cx = 0x0009;  // the switch settings of a colour monitor
  } else if (r.bl() == 0x32 && Answers(AdapterAnswer::Second)) {
    r.set_al(0x12);
  }
}

void VideoAdapter::CallBios(platform::BiosRegisters& r) {
  switch (r.ah()) {
    case 0x00:
      SetMode(r.al());
      break;
    case 0x01:
      shape_ = r.cx;
      break;
    case 0x02:
      SetCursor(r.bh(), {r.dh(), r.dl()});
      break;
    case 0x03: {
      const CursorPlace place = Cursor(r.bh());
      r.set_dh(place.row);
      r.set_dl(place.column);
      r.cx = shape_;
      break;
    }
    case 0x05:
      SelectPage(r.al());
      break;
    case 0x08: {
      const CursorPlace place = Cursor(r.bh());
      const auto cell = static_cast<std::uint16_t>((place.row * Columns() + place.column) * 2);
      r.ax = LoadWord(Plus(PageStart(r.bh()), cell));
      break;
    }
    case 0x0F:
      r.set_al(mode_);
      r.set_ah(Columns());
      r.set_bh(page_);
      break;
    case 0x12:
      AlternateSelect(r);
      break;
    case 0x1A:  // display combination: a VGA with a colour or a monochrome display
      if (!Answers(AdapterAnswer::First)) break;
      r.set_al(0x1A);
      r.bx = mode_ == MonochromeMode ? 0x0007 : 0x0008;
      break;
    case 0x1C:  // the state buffer's size: a VGA answers
      if (Answers(AdapterAnswer::First)) r.set_al(0x1C);
      break;
    default:
      break;
  }
}

}  // namespace devices
