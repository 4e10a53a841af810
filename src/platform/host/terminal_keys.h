// SPDX-License-Identifier: MIT
#pragma once
// The PC keys that terminal input stands for: each answer is the word the
// BIOS keyboard buffer holds, scan code in the high byte and character in the
// low byte (0 for extended keys); 0000h means "no PC key".

#include <cstdint>

namespace host {

/// Modifier bits as xterm encodes them in a key sequence (parameter − 1).
inline constexpr int ShiftModifier = 1;
inline constexpr int AltModifier = 2;
inline constexpr int CtrlModifier = 4;

/// The key for one input byte 00h..7Fh that stands alone (printables, control
/// codes, DEL as Backspace); 0 for ESC, 03h (the break key) and bytes ≥ 80h.
std::uint16_t KeyForByte(std::uint8_t byte);

/// The key for Alt with `character` (letters of either case, digits, minus,
/// equals); 0 when the PC has no such key.
std::uint16_t AltKeyFor(std::uint8_t character);

/// The key for a CSI sequence `ESC [ number ; modifier+1 final` (number and
/// modifier 0 when absent); 0 for a sequence that is no key.
std::uint16_t KeyForCsi(int number, int modifiers, char final);

/// The key for an SS3 sequence `ESC O final` with the given modifiers; 0 for
/// a sequence that is no key.
std::uint16_t KeyForSs3(char final, int modifiers);

/// The key for the Linux console's function keys `ESC [ [ A..E` (F1..F5).
std::uint16_t KeyForLinuxFunction(char final);

}  // namespace host
