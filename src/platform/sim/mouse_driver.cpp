// The simulated mouse driver behind interrupt 33h: functions 00h, 03h, 04h
// and 05h over a pointer in virtual pixels, button bits and press counts, with
// every call logged as sent so a test can check what was asked and when.
#include <algorithm>
#include <deque>

#include "platform/mouse_driver.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"

namespace sim {
namespace {

constexpr std::uint8_t IretOpcode = 0xCF;
constexpr std::uint8_t FarJump = 0xEA;  // a typical driver entry: a jump into its code
constexpr std::uint16_t MaxX = 639;
constexpr std::uint16_t MaxY = 199;

enum class Vector : std::uint8_t { Null, BareReturn, Driver };

struct DriverState {
  Vector vector = Vector::Null;
  std::uint16_t resetAnswer = 0xFFFF;
  MouseReading now;
  std::uint16_t presses[2] = {0, 0};
  std::deque<MouseReading> script;
};

DriverState& State() {
  static DriverState state;
  return state;
}

// A driver keeps the pointer inside its range; a negative pixel is the left or top edge.
std::uint16_t Clamp(std::uint16_t pixel, std::uint16_t max) {
  const auto value = static_cast<std::int16_t>(pixel);
  return static_cast<std::uint16_t>(std::clamp<int>(value, 0, max));
}

void ApplyButtons(std::uint16_t bits) {
  for (int button = 0; button < 2; ++button) {
    const std::uint16_t mask = static_cast<std::uint16_t>(1u << button);
    if ((bits & mask) && !(State().now.buttons & mask)) ++State().presses[button];
  }
  State().now.buttons = bits;
}

void ApplyReading(const MouseReading& reading) {
  SetMousePixels(reading.x, reading.y);
  ApplyButtons(reading.buttons);
}

void Answer(platform::MouseRegisters& r) {
  DriverState& s = State();
  switch (r.ax) {
    case 0x00:
      r.ax = s.resetAnswer;
      r.bx = 2;
      break;
    case 0x03:
      if (!s.script.empty()) {
        ApplyReading(s.script.front());
        s.script.pop_front();
      }
      r.bx = s.now.buttons;
      r.cx = s.now.x;
      r.dx = s.now.y;
      break;
    case 0x04:
      SetMousePixels(r.cx, r.dx);
      break;
    case 0x05: {
      const std::uint16_t button = r.bx;
      r.bx = 0;
      if (button < 2) {
        r.bx = s.presses[button];
        s.presses[button] = 0;
      }
      r.ax = s.now.buttons;
      r.cx = s.now.x;
      r.dx = s.now.y;
      break;
    }
    default:
      break;  // a function this system never asks for
  }
}

}  // namespace

void ResetMouseDriver() { State() = DriverState{}; }
void SetBareReturnVector() { State().vector = Vector::BareReturn; }

void InstallMouseDriver(std::uint16_t resetAnswer) {
  State().vector = Vector::Driver;
  State().resetAnswer = resetAnswer;
}

void QueueMouseReadings(std::initializer_list<MouseReading> readings) {
  State().script.insert(State().script.end(), readings.begin(), readings.end());
}

void SetMousePixels(std::uint16_t x, std::uint16_t y) {
  State().now.x = Clamp(x, MaxX);
  State().now.y = Clamp(y, MaxY);
}

void SetMouseButtons(std::uint16_t bits) { ApplyButtons(bits); }

void AddMousePresses(std::uint16_t button, std::uint16_t presses) {
  if (button < 2)
    State().presses[button] = static_cast<std::uint16_t>(State().presses[button] + presses);
}

MouseReading MouseState() { return State().now; }
std::uint16_t MousePressCount(std::uint16_t button) {
  return button < 2 ? State().presses[button] : 0;
}

}  // namespace sim

namespace platform {

void CallMouseDriver(MouseRegisters& registers) {
  sim::Record({sim::EventKind::MouseCall, registers.ax, registers.bx, registers.cx, registers.dx});
  // Without a driver the interrupt goes nowhere (null) or straight back
  // (bare return): the registers come back as they were sent.
  if (sim::State().vector == sim::Vector::Driver) sim::Answer(registers);
}

FarPointer ReadInterruptVector(std::uint8_t number) {
  if (number != 0x33 || sim::State().vector == sim::Vector::Null) return {};
  return {0xC800, 0x0010};
}

std::uint8_t ReadCodeByte(FarPointer target) {
  if (target.segment == 0 && target.offset == 0) return 0;
  return sim::State().vector == sim::Vector::BareReturn ? sim::IretOpcode : sim::FarJump;
}

}  // namespace platform
