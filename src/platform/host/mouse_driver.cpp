// SPDX-License-Identifier: MIT
// The host's mouse driver (interrupt 33h): the PC's driver device, fed by the
// terminal's mouse reports. A read of the position takes in what the
// terminal has sent first, so the program sees the mouse as it is now.
#include "platform/mouse_driver.h"

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_session.h"

namespace platform {

void CallMouseDriver(MouseRegisters& registers) {
  devices::MouseDriver& mouse = host::Devices().mouse;
  if (registers.ax == 0x0003 && mouse.Installed()) host::ReadWaitingInput();
  mouse.Call(registers);
}

FarPointer ReadInterruptVector(std::uint8_t number) { return host::Devices().mouse.Vector(number); }

std::uint8_t ReadCodeByte(FarPointer target) { return host::Devices().mouse.CodeByte(target); }

}  // namespace platform
