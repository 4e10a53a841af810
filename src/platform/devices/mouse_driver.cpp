// SPDX-License-Identifier: MIT
// The mouse driver's state machine. A press shows in function 03h until it
// has been read once, however short the click, and counts are kept per
// button until function 05h (06h) asks for them.
#include "platform/devices/mouse_driver.h"

#include <algorithm>

namespace devices {
namespace {

constexpr std::uint8_t MouseInterrupt = 0x33;

std::uint16_t Bit(int button) { return static_cast<std::uint16_t>(1u << button); }

void CountUp(std::uint16_t& count) {
  if (count < 0xFFFF) ++count;
}

}  // namespace

void MouseDriver::Install(std::uint16_t resetAnswer) {
  vector_ = MouseVector::Driver;
  resetAnswer_ = resetAnswer;
}

platform::FarPointer MouseDriver::Vector(std::uint8_t number) const {
  if (number != MouseInterrupt) return BareReturnEntry;
  switch (vector_) {
    case MouseVector::Driver:
      return DriverEntry;
    case MouseVector::BareReturn:
      return BareReturnEntry;
    case MouseVector::Null:
      break;
  }
  return {};
}

std::uint8_t MouseDriver::CodeByte(platform::FarPointer target) const {
  const auto at = [&target](platform::FarPointer p) {
    return target.segment == p.segment && target.offset == p.offset;
  };
  if (at(DriverEntry) && Installed()) return FarJumpOpcode;
  if (at(BareReturnEntry)) return InterruptReturnOpcode;
  return 0;
}

void MouseDriver::MoveTo(int x, int y) {
  pointer_ = {std::clamp(x, 0, MaxX), std::clamp(y, 0, MaxY)};
}

void MouseDriver::Press(int button) {
  if (button < 0 || button >= Buttons) return;
  down_ |= Bit(button);
  pressedSince_ |= Bit(button);
  CountUp(presses_[button]);
  lastPress_[button] = pointer_;
}

void MouseDriver::Release(int button) {
  for (int b = 0; b < Buttons; ++b) {
    if ((button != -1 && b != button) || (down_ & Bit(b)) == 0) continue;
    down_ &= static_cast<std::uint16_t>(~Bit(b));
    CountUp(releases_[b]);
    lastRelease_[b] = pointer_;
  }
}

void MouseDriver::SetButtons(std::uint16_t bits) {
  for (int b = 0; b < Buttons; ++b) {
    const bool now = (bits & Bit(b)) != 0, before = (down_ & Bit(b)) != 0;
    if (now && !before) Press(b);
    if (!now && before) Release(b);
  }
  down_ = bits;
}

void MouseDriver::AddPresses(int button, std::uint16_t presses) {
  if (button >= 0 && button < Buttons)
    presses_[button] = static_cast<std::uint16_t>(presses_[button] + presses);
}

std::uint16_t MouseDriver::PressCount(int button) const {
  return button >= 0 && button < Buttons ? presses_[button] : 0;
}

// Function 00h: the pointer to the middle of the screen, no button down,
// every count forgotten.
void MouseDriver::Reset(platform::MouseRegisters& r) {
  const std::uint16_t answer = resetAnswer_;
  *this = MouseDriver{};
  Install(answer);
  r.ax = answer;
  r.bx = 2;
}

void MouseDriver::ReadPositionAndButtons(platform::MouseRegisters& r) {
  r.bx = static_cast<std::uint16_t>(down_ | pressedSince_);
  pressedSince_ = 0;
  r.cx = static_cast<std::uint16_t>(pointer_.x);
  r.dx = static_cast<std::uint16_t>(pointer_.y);
  seen_ = pointer_;
}

// Function 04h reads the position as signed: FFFFh is -1, clipped to the
// left or top edge, not the far one.
void MouseDriver::Place(const platform::MouseRegisters& r) {
  MoveTo(static_cast<std::int16_t>(r.cx), static_cast<std::int16_t>(r.dx));
  seen_ = pointer_;
}

// Functions 05h and 06h: the count of presses (releases) of one button since
// the last such question, which sets it back to 0, and where the last one was.
void MouseDriver::Count(platform::MouseRegisters& r, std::uint16_t down,
                        std::array<std::uint16_t, Buttons>& counts,
                        const std::array<Point, Buttons>& places) {
  const int button = r.bx;
  r.ax = down;
  if (button >= Buttons) {
    r.bx = r.cx = r.dx = 0;
    return;
  }
  r.bx = counts[button];
  counts[button] = 0;
  r.cx = static_cast<std::uint16_t>(places[button].x);
  r.dx = static_cast<std::uint16_t>(places[button].y);
}

void MouseDriver::Call(platform::MouseRegisters& r) {
  if (!Installed()) return;
  switch (r.ax) {
    case 0x0000:
      Reset(r);
      break;
    case 0x0003:
      ReadPositionAndButtons(r);
      break;
    case 0x0004:
      Place(r);
      break;
    case 0x0005:
      Count(r, down_, presses_, lastPress_);
      break;
    case 0x0006:
      Count(r, down_, releases_, lastRelease_);
      break;
    default:
      break;
  }
}

}  // namespace devices
