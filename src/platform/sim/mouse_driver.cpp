// SPDX-License-Identifier: MIT
// The simulated mouse driver behind interrupt 33h: the PC's driver device,
// every call logged as sent, and readings a test scripts one per function
// 03h call.
#include "platform/mouse_driver.h"

#include <deque>

#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_machine.h"

namespace sim {
namespace {

std::deque<MouseReading>& Script() {
  static std::deque<MouseReading> script;
  return script;
}

devices::MouseDriver& Driver() { return detail::Pc().mouse; }

// A scripted reading is the driver's answer as it stands: a driver whose
// range was set wider than the screen gives pixels up to FFFFh.
void Apply(const MouseReading& reading) {
  Driver().PlaceUnclipped(reading.x, reading.y);
  Driver().SetButtons(reading.buttons);
}

}  // namespace

void ResetMouseDriver() {
  Driver() = devices::MouseDriver{};
  Script().clear();
}

void SetBareReturnVector() { Driver().SetBareReturnVector(); }
void InstallMouseDriver(std::uint16_t resetAnswer) { Driver().Install(resetAnswer); }

void QueueMouseReadings(std::initializer_list<MouseReading> readings) {
  Script().insert(Script().end(), readings.begin(), readings.end());
}

// A pixel is taken as signed: a negative one is the left or top edge.
void SetMousePixels(std::uint16_t x, std::uint16_t y) {
  Driver().MoveTo(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void SetMouseButtons(std::uint16_t bits) { Driver().SetButtons(bits); }
void AddMousePresses(std::uint16_t button, std::uint16_t presses) {
  Driver().AddPresses(button, presses);
}

MouseReading MouseState() {
  const devices::MouseDriver::Point p = Driver().Pointer();
  return {static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y), Driver().ButtonWord()};
}

std::uint16_t MousePressCount(std::uint16_t button) { return Driver().PressCount(button); }

}  // namespace sim

namespace platform {

void CallMouseDriver(MouseRegisters& registers) {
  sim::Record({sim::EventKind::MouseCall, registers.ax, registers.bx, registers.cx, registers.dx});
  if (registers.ax == 0x0003 && sim::Driver().Installed() && !sim::Script().empty()) {
    sim::Apply(sim::Script().front());
    sim::Script().pop_front();
  }
  sim::Driver().Call(registers);
}

FarPointer ReadInterruptVector(std::uint8_t number) { return sim::Driver().Vector(number); }

std::uint8_t ReadCodeByte(FarPointer target) { return sim::Driver().CodeByte(target); }

}  // namespace platform
