// SPDX-License-Identifier: MIT
#pragma once
// The PC's text display as one deterministic device: video memory as the
// processor addresses it and the video BIOS's state and services. The
// simulated PC and the terminal PC both run on it.

#include <array>
#include <cstdint>

#include "platform/screen_memory.h"
#include "platform/video_bios.h"

namespace devices {

/// Which of the three adapter requests (service 1Ch; 12h with BL 32h; 12h
/// with BL 10h) answer: the first that does and each later one. A VGA
/// answers all three (First), an EGA only the last (Third), a CGA or an MDA
/// none. Service 1Ah answers with the first request.
enum class AdapterAnswer : std::uint8_t { None, First, Second, Third };

inline constexpr std::uint16_t MonoSegment = 0xB000;
inline constexpr std::uint16_t ColourSegment = 0xB800;
/// The cell a mode set leaves everywhere: a space in light grey on black.
inline constexpr std::uint16_t BlankCell = 0x0720;
/// What the status port gives: always in vertical retrace and not drawing,
/// so a retrace wait ends at its first read.
inline constexpr std::uint8_t StatusInRetrace = 0x09;
/// Display pages the BIOS keeps a cursor for.
inline constexpr int Pages = 8;

/// One page's cursor position, 0-based.
struct CursorPlace {
  std::uint8_t row = 0, column = 0;
  bool operator==(const CursorPlace&) const = default;
};

class VideoAdapter {
 public:
  /// Power-on: `mode` (7 monochrome, else colour text), page 0, every cursor
  /// home with the mode's usual shape, every byte of video memory `fill`
  /// (low byte at even addresses).
  explicit VideoAdapter(AdapterAnswer answer = AdapterAnswer::First, std::uint8_t mode = 3,
                        std::uint16_t fill = BlankCell);

  // --- video memory: B000:0000 to B800:FFFF as one block, as the PC's
  // address space lays it out (B000:8000h is B800:0000h). Any other segment
  // reads as 0 and takes no store; offsets wrap at 64 KiB within a segment.

  std::uint8_t Load(platform::ScreenAddress address) const;
  /// Low byte at `address`, high byte at the next offset (wrapping).
  std::uint16_t LoadWord(platform::ScreenAddress address) const;
  void Store(platform::ScreenAddress address, std::uint8_t value);
  void StoreWord(platform::ScreenAddress address, std::uint16_t value);
  /// Writes `cell` into every cell of the whole block.
  void Fill(std::uint16_t cell);

  // --- the video BIOS (interrupt 10h): services 00h, 01h, 02h, 03h, 05h,
  // 08h, 0Fh, 12h, 1Ah and 1Ch; any other leaves the registers as sent.
  void CallBios(platform::BiosRegisters& registers);

  std::uint8_t Mode() const { return mode_; }
  /// Sets the mode number alone, as if another program had left it: no
  /// clearing, the cursors and the page stay.
  void ForceMode(std::uint8_t mode) { mode_ = mode; }
  std::uint8_t Page() const { return page_; }
  /// Makes `page` (taken mod 8) the one shown, as service 05h does.
  void SelectPage(std::uint8_t page);
  /// Characters a row holds in the current mode: 40 in modes 0 and 1, else 80.
  std::uint8_t Columns() const;
  /// The cursor of `page` (mod 8).
  CursorPlace Cursor(std::uint8_t page) const { return cursors_[page % Pages]; }
  void SetCursor(std::uint8_t page, CursorPlace place) { cursors_[page % Pages] = place; }
  /// The cursor's shape: start scan line (with the off bit 20h) high, end low.
  std::uint16_t Shape() const { return shape_; }
  void SetShape(std::uint16_t shape) { shape_ = shape; }
  AdapterAnswer Answer() const { return answer_; }
  void SetAnswer(AdapterAnswer answer) { answer_ = answer; }

  /// Where the page shown now starts: B000:0000 in mode 7, else B800 at the
  /// page's offset.
  platform::ScreenAddress ShownPage() const { return PageStart(page_); }
  /// The cursor as shown: visible, and a block rather than an underline.
  bool CursorVisible() const;
  bool CursorIsBlock() const;

  /// The status port 3DAh.
  std::uint8_t ReadStatus() const { return StatusInRetrace; }

 private:
  platform::ScreenAddress PageStart(std::uint8_t page) const;
  void SetMode(std::uint8_t request);
  void AlternateSelect(platform::BiosRegisters& r) const;
  bool Answers(AdapterAnswer request) const;

  static constexpr std::uint32_t MemoryBytes = 0x18000;  // B0000h..C7FFFh
  static constexpr std::uint32_t PageBytes = 0x1000;     // the unit the fill reaches
  AdapterAnswer answer_;
  std::uint8_t mode_;
  std::uint8_t page_ = 0;
  std::uint16_t shape_;
  std::array<CursorPlace, Pages> cursors_{};
  std::uint16_t fill_ = BlankCell;  ///< what each page holds until first written
  std::array<bool, MemoryBytes / PageBytes> written_{};
  // Left uninitialised: a page is filled when first written and read only
  // after that (see Fill).
  std::array<std::uint8_t, MemoryBytes> memory_;
};

}  // namespace devices
