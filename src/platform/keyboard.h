// SPDX-License-Identifier: MIT
#pragma once
// BIOS keyboard services (interrupt 16h) and the break key's flag.

#include <cstdint>

namespace platform {

/// Service 01h: true when a key waits in the keyboard buffer; takes nothing out.
bool BiosKeyWaiting();
/// Service 00h: waits for a key and takes it out; scan code in the high byte,
/// character in the low byte. The break key leaves 0000h.
std::uint16_t BiosReadKey();

/// True when the break key has been pressed since the flag was last cleared.
bool BreakFlagSet();
/// Clears the break flag.
void ClearBreakFlag();
/// Discards every key waiting in the keyboard buffer.
void DiscardWaitingKeys();

}  // namespace platform
