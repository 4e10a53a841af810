// SPDX-License-Identifier: MIT
// The mouse driver through interrupt 33h, and reads of the interrupt vector
// table at segment 0 that tell whether one is installed.
#include "platform/mouse_driver.h"

#include "platform/dos/real_mode.h"

namespace platform {

void CallMouseDriver(MouseRegisters& registers) { dos::InterruptWithFour<0x33>(registers); }

FarPointer ReadInterruptVector(std::uint8_t number) {
  const auto entry = static_cast<std::uint16_t>(number * 4);
  FarPointer vector;
  vector.offset = dos::FarLoadWord(0, entry);
  vector.segment = dos::FarLoadWord(0, static_cast<std::uint16_t>(entry + 2));
  return vector;
}

std::uint8_t ReadCodeByte(FarPointer target) {
  return dos::FarLoadByte(target.segment, target.offset);
}

}  // namespace platform
