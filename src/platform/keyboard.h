#pragma once
// BIOS keyboard services (interrupt 16h), the break key's flag, the
// millisecond wait and the PC speaker's ports.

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

/// Waits `milliseconds`; 0 returns at once.
void WaitMilliseconds(std::uint16_t milliseconds);

/// Reads an I/O port of the speaker (61h gate, 42h and 43h timer channel 2).
std::uint8_t InSpeakerPort(std::uint16_t port);
/// Writes an I/O port of the speaker (61h gate, 42h and 43h timer channel 2).
void OutSpeakerPort(std::uint16_t port, std::uint8_t value);

}  // namespace platform
