// SPDX-License-Identifier: MIT
// The keyboard half of the key reader: one byte at a time from the BIOS, with
// an extended key split into 0 and its scan code, and the break key's end of
// the program.
#include "input/key_char.h"

#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace qot {

namespace {

constexpr std::uint8_t BreakKeyChar = 3;

bool HalfPending = false;
std::uint8_t PendingScanCode = 0;

// The break key's interrupt only raises a flag; it is acted on here, after a
// read, so the program ends between two keys and never inside a screen write.
void BreakTest() {
  if (!platform::BreakFlagSet()) return;
  platform::ClearBreakFlag();
  platform::DiscardWaitingKeys();
  platform::ConsoleWriteLine(std::string_view("^C"));
  platform::EndOnBreak();
}

std::uint8_t TakeKeyByte() {
  if (HalfPending) {
    HalfPending = false;
    return PendingScanCode;
  }
  const std::uint16_t word = platform::BiosReadKey();
  const auto character = static_cast<std::uint8_t>(word & 0xFF);
  const auto scanCode = static_cast<std::uint8_t>(word >> 8);
  if (character != 0) return character;
  if (scanCode == 0) return BreakKeyChar;
  HalfPending = true;
  PendingScanCode = scanCode;
  return 0;
}

}  // namespace

void DropPendingHalfKey() { HalfPending = false; }

bool KeyAvailable() { return HalfPending || platform::BiosKeyWaiting(); }

std::uint8_t ReadKeyChar() {
  const std::uint8_t byte = TakeKeyByte();
  BreakTest();
  return byte;
}

}  // namespace qot
