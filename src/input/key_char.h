// SPDX-License-Identifier: MIT
#pragma once
// The keyboard half of the key reader: one byte at a time from the BIOS, an
// extended key split into 0 and its scan code, and the break key's end of
// the program.

#include <cstdint>

namespace qot {

/// True when the second half of an extended key is pending or a key waits in
/// the keyboard buffer; takes nothing out.
bool KeyAvailable();

/// The next keyboard byte: a pending second half first; else waits for a key
/// and gives its character, or 0 (its scan code then pending), or 3 for the
/// break key's 0/0. When the break flag is set afterwards: clears it, discards
/// the waiting keys, writes "^C" on the console and ends the program with 255.
std::uint8_t ReadKeyChar();

/// Forgets the second half of an extended key if one is pending.
void DropPendingHalfKey();

}  // namespace qot
