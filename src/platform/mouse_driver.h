// SPDX-License-Identifier: MIT
#pragma once
// The mouse driver (interrupt 33h) and the interrupt vector that tells
// whether one is installed.

#include <cstdint>

namespace platform {

struct MouseRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

struct FarPointer {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

/// Raises interrupt 33h with the registers; gives them back as the driver
/// leaves them.
void CallMouseDriver(MouseRegisters& registers);

/// The far pointer in the interrupt vector table for interrupt `number`.
FarPointer ReadInterruptVector(std::uint8_t number);

/// The first byte of the code at `target`.
std::uint8_t ReadCodeByte(FarPointer target);

}  // namespace platform
