// SPDX-License-Identifier: MIT
// The mouse driver's four functions as the key reader needs them. The driver counts in virtual
// pixels, 8 to a text cell; reading and placing differ by one on purpose, so a pointer placed on
// cell (40, 13) reads back as (39, 12) and the reader's thresholds allow for it.
#include "input/mouse.h"

#include "platform/mouse_driver.h"

namespace qot {

bool MousePresent = false;
std::int16_t MouseRowThreshold = 0;
std::int16_t MouseColThreshold = 0;

namespace {

constexpr std::uint8_t MouseInterrupt = 0x33;
constexpr std::uint8_t BareReturnOpcode = 0xCF;
constexpr std::uint16_t ResetFunction = 0x00;
constexpr std::uint16_t ReadFunction = 0x03;
constexpr std::uint16_t PlaceFunction = 0x04;
constexpr std::uint16_t PressFunction = 0x05;
constexpr std::uint16_t PixelsPerCell = 8;
constexpr std::uint16_t LeftAndRightBits = 0x0003;

platform::MouseRegisters CallDriver(std::uint16_t function, std::uint16_t bx = 0,
                                    std::uint16_t cx = 0, std::uint16_t dx = 0) {
  platform::MouseRegisters registers;
  registers.ax = function;
  registers.bx = bx;
  registers.cx = cx;
  registers.dx = dx;
  platform::CallMouseDriver(registers);
  return registers;
}

// Last pixel of a 1-based cell, wrapping like the 16-bit arithmetic it stands for.
std::uint16_t CellToPixel(std::int16_t cell) {
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(cell) * PixelsPerCell - 1u);
}

}  // namespace

bool DetectMouse() {
  const platform::FarPointer vector = platform::ReadInterruptVector(MouseInterrupt);
  // Calling through an empty vector would jump into the interrupt table; an
  // IRET there is what DOS leaves when no driver claimed the interrupt.
  if (vector.segment == 0 && vector.offset == 0) return false;
  if (platform::ReadCodeByte(vector) == BareReturnOpcode) return false;
  return CallDriver(ResetFunction).ax != 0;
}

void ReadMouse(MouseButtons& buttons, std::uint16_t& col, std::uint16_t& row) {
  const platform::MouseRegisters r = CallDriver(ReadFunction);
  buttons = static_cast<MouseButtons>(r.bx & LeftAndRightBits);
  col = static_cast<std::uint16_t>(r.cx >> 3);
  row = static_cast<std::uint16_t>(r.dx >> 3);
}

void PlaceMouse(std::int16_t col, std::int16_t row) {
  CallDriver(PlaceFunction, 0, CellToPixel(col), CellToPixel(row));
}

bool MouseButtonPressed(std::uint16_t button) { return CallDriver(PressFunction, button).bx != 0; }

}  // namespace qot
