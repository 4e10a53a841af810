// SPDX-License-Identifier: MIT
// The host's screen memory, status port and interrupt switch: the PC's
// display device, which the terminal renderer draws from.
#include "platform/screen_memory.h"

#include "platform/host/emulated_devices.h"

namespace platform {

namespace {
devices::VideoAdapter& Video() { return host::Devices().video; }

ScreenAddress Plus(ScreenAddress address, std::uint16_t bytes) {
  address.offset = static_cast<std::uint16_t>(address.offset + bytes);  // wraps at 64 KiB
  return address;
}
}  // namespace

std::uint8_t LoadScreenByte(ScreenAddress address) { return Video().Load(address); }
std::uint16_t LoadScreenWord(ScreenAddress address) { return Video().LoadWord(address); }
void StoreScreenByte(ScreenAddress address, std::uint8_t value) { Video().Store(address, value); }
void StoreScreenWord(ScreenAddress address, std::uint16_t value) {
  Video().StoreWord(address, value);
}

void CopyWordsFromScreen(ScreenAddress source, std::uint16_t* destination, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    destination[i] = Video().LoadWord(Plus(source, static_cast<std::uint16_t>(i * 2)));
}

void CopyWordsToScreen(const std::uint16_t* source, ScreenAddress destination,
                       std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    Video().StoreWord(Plus(destination, static_cast<std::uint16_t>(i * 2)), source[i]);
}

// A VGA needs no retrace wait; should a caller wait anyway, the display is
// always in retrace so the wait ends at once.
std::uint8_t ReadStatusPort() { return Video().ReadStatus(); }

// One thread and no interrupt handlers: the flag is kept, nothing else changes.
void DisableInterrupts() { host::Devices().interruptsEnabled = false; }
void EnableInterrupts() { host::Devices().interruptsEnabled = true; }

}  // namespace platform
