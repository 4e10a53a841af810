// SPDX-License-Identifier: MIT
#pragma once
// The text screen buffer reached by segment:offset, the colour adapter's
// status port and the interrupt switch. No host pointer into screen memory
// ever leaves the platform: an address outside the emulated video segments
// (B000h and B800h) reads as 0 and ignores stores; offsets wrap at 64 KiB.

#include <cstdint>

namespace platform {

struct ScreenAddress {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  constexpr bool operator==(const ScreenAddress&) const = default;
};

/// One byte at `address`.
std::uint8_t LoadScreenByte(ScreenAddress address);
/// One 16-bit word at `address`, low byte at the lower address.
std::uint16_t LoadScreenWord(ScreenAddress address);
/// Stores one byte at `address`.
void StoreScreenByte(ScreenAddress address, std::uint8_t value);
/// Stores one word at `address` (character in the low byte, at the even address).
void StoreScreenWord(ScreenAddress address, std::uint16_t value);
/// Copies `count` words from the screen at `source` into `destination`.
void CopyWordsFromScreen(ScreenAddress source, std::uint16_t* destination, std::uint16_t count);
/// Copies `count` words from `source` onto the screen at `destination`.
void CopyWordsToScreen(const std::uint16_t* source, ScreenAddress destination, std::uint16_t count);

/// Reads the colour adapter's status port 3DAh (bit 3 vertical retrace,
/// bit 0 display not drawing).
std::uint8_t ReadStatusPort();
/// Switches maskable interrupts off.
void DisableInterrupts();
/// Switches maskable interrupts on.
void EnableInterrupts();

}  // namespace platform
