// SPDX-License-Identifier: MIT
// The host's keyboard: the PC's keyboard buffer and break flag, filled by
// terminal input. Asking for a key shows the screen first, so what the
// program drew is on the terminal while it waits; a poll that finds nothing
// new sleeps on the terminal (see PollTerminalForKey), so a program that
// polls for a key wakes only when something happens.
#include "platform/keyboard.h"

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_session.h"

namespace {

// The key a run gets when no terminal can ever deliver one: Escape.
constexpr std::uint16_t EscapeKey = 0x011B;

devices::KeyboardBuffer& Buffer() { return host::Devices().keyboard; }

}  // namespace

namespace platform {

bool BiosKeyWaiting() {
  host::PollTerminalForKey();
  return Buffer().Count() != 0;
}

std::uint16_t BiosReadKey() {
  for (;;) {
    host::ShowScreen();
    host::ReadWaitingInput();
    if (Buffer().Count() != 0) return Buffer().Take();
    // Without a terminal no key can come; Escape lets the caller go on.
    if (!host::WaitForTerminalInput(-1)) return EscapeKey;
  }
}

bool BreakFlagSet() { return Buffer().BreakFlag(); }
void ClearBreakFlag() { Buffer().ClearBreakFlag(); }
void DiscardWaitingKeys() { Buffer().Discard(); }

}  // namespace platform
