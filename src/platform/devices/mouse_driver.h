// SPDX-License-Identifier: MIT
#pragma once
// The mouse driver behind interrupt 33h as one deterministic device: the
// pointer in virtual pixels (640 x 200 on the 80 x 25 text screen, 8 to a
// cell), the button bits, press and release counts with where they happened,
// and the interrupt vector that tells whether a driver is there.
//
// The hardware side (MoveTo, Press, Release, SetButtons) is what the mouse
// does; Call is what a program asks.

#include <array>
#include <cstdint>

#include "platform/mouse_driver.h"

namespace devices {

/// What the interrupt 33h vector points at.
enum class MouseVector : std::uint8_t {
  Null,        ///< 0000:0000, nothing installed
  BareReturn,  ///< an IRET (CFh): the vector is set, no driver behind it
  Driver,      ///< the driver's entry
};

/// The driver's entry and the BIOS's bare return from interrupt, where the
/// vectors point.
inline constexpr platform::FarPointer DriverEntry{0xC800, 0x0010};
inline constexpr platform::FarPointer BareReturnEntry{0xF000, 0xFF53};
inline constexpr std::uint8_t FarJumpOpcode = 0xEA;
inline constexpr std::uint8_t InterruptReturnOpcode = 0xCF;

class MouseDriver {
 public:
  static constexpr int MaxX = 639, MaxY = 199;
  /// Driver numbering: 0 left, 1 right, 2 middle; bit 1 << button.
  static constexpr int Buttons = 3;

  struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };

  /// The vector points at the driver, whose reset (00h) answers `resetAnswer` in AX.
  void Install(std::uint16_t resetAnswer = 0xFFFF);
  /// The vector points at a bare IRET.
  void SetBareReturnVector() { vector_ = MouseVector::BareReturn; }
  bool Installed() const { return vector_ == MouseVector::Driver; }

  /// Interrupt 33h: functions 00h reset, 03h position and buttons, 04h place
  /// the pointer, 05h press and 06h release counts. Without a driver, or for
  /// any other function, the registers come back as they were sent.
  void Call(platform::MouseRegisters& registers);
  /// The far pointer in the interrupt vector table: for 33h as installed,
  /// for every other interrupt the BIOS's bare return.
  platform::FarPointer Vector(std::uint8_t number) const;
  /// The first code byte at `target`: the driver's far jump at its entry, an
  /// IRET at the bare return, 0 anywhere else.
  std::uint8_t CodeByte(platform::FarPointer target) const;

  // --- the mouse itself ------------------------------------------------

  /// Moves the pointer to pixel (x, y), clipped to the screen.
  void MoveTo(int x, int y);
  /// Puts the pointer at (x, y) as given: what a driver whose range was set
  /// wider than the screen reports, up to FFFFh.
  void PlaceUnclipped(std::uint16_t x, std::uint16_t y) { pointer_ = {x, y}; }
  /// Presses `button` (0..2) where the pointer is; counted even while held.
  void Press(int button);
  /// Lets go of `button` (0..2), or of every button held with -1.
  void Release(int button);
  /// Sets the button word at once: bits 0..2 going down count presses and
  /// going up releases; higher bits are kept as given and reported by 03h.
  void SetButtons(std::uint16_t bits);
  /// Adds presses to a button's count without moving its bit.
  void AddPresses(int button, std::uint16_t presses);

  Point Pointer() const { return pointer_; }
  /// Where the program last learned the pointer to be (03h read or 04h place).
  Point LastSeen() const { return seen_; }
  std::uint16_t ButtonWord() const { return down_; }
  /// Presses of `button` not yet asked for by 05h; 0 for a button out of range.
  std::uint16_t PressCount(int button) const;

 private:
  void Reset(platform::MouseRegisters& r);
  void ReadPositionAndButtons(platform::MouseRegisters& r);
  void Place(const platform::MouseRegisters& r);
  static void Count(platform::MouseRegisters& r, std::uint16_t down,
                    std::array<std::uint16_t, Buttons>& counts,
                    const std::array<Point, Buttons>& places);

  MouseVector vector_ = MouseVector::Null;
  std::uint16_t resetAnswer_ = 0xFFFF;
  Point pointer_{MaxX / 2 + 1, MaxY / 2 + 1};
  Point seen_ = pointer_;
  std::uint16_t down_ = 0;
  std::uint16_t pressedSince_ = 0;  ///< buttons pressed since the last 03h read
  std::array<std::uint16_t, Buttons> presses_{}, releases_{};
  std::array<Point, Buttons> lastPress_{}, lastRelease_{};
};

}  // namespace devices
