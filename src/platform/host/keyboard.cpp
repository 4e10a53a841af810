// The host's keyboard: the BIOS key buffer that terminal input fills, the
// break flag, the millisecond wait and the speaker ports (kept as state, the
// terminal has no speaker to drive).
#include "platform/keyboard.h"

#include <time.h>

#include <array>
#include <cstdint>

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_session.h"

namespace host {
namespace {

// A buffer the size of the BIOS one; more keys than it holds are lost.
constexpr std::size_t kBufferKeys = 15;
// How long a key poll that finds nothing waits for input: long enough that
// the key reader's polling loop costs next to no processor time, short
// enough that a mouse movement or a resize is seen at once.
constexpr int kIdlePollMilliseconds = 15;

struct KeyboardState {
  std::array<std::uint16_t, kBufferKeys> keys{};
  std::size_t head = 0, count = 0;
  bool breakFlag = false;
  std::uint8_t gate = 0;          // port 61h
  std::uint8_t timerControl = 0;  // port 43h
  std::uint8_t timerDivisor = 0;  // the last byte written to port 42h
};

KeyboardState& Keyboard() {
  static KeyboardState state;
  return state;
}

std::uint16_t TakeKey() {
  KeyboardState& k = Keyboard();
  const std::uint16_t key = k.keys[k.head];
  k.head = (k.head + 1) % kBufferKeys;
  --k.count;
  return key;
}

void SleepMilliseconds(int milliseconds) {
  timespec rest{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&rest, &rest) != 0) {
  }
}

std::int64_t NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

void PutKey(std::uint16_t key) {
  KeyboardState& k = Keyboard();
  if (k.count == kBufferKeys) return;
  k.keys[(k.head + k.count) % kBufferKeys] = key;
  ++k.count;
}

void PressBreakKey() {
  Keyboard().breakFlag = true;
  PutKey(0x0000);
}

}  // namespace host

namespace platform {

bool BiosKeyWaiting() {
  host::ShowScreen();
  host::ReadWaitingInput();
  if (host::Keyboard().count == 0) host::WaitForTerminalInput(host::kIdlePollMilliseconds);
  return host::Keyboard().count != 0;
}

std::uint16_t BiosReadKey() {
  for (;;) {
    host::ShowScreen();
    host::ReadWaitingInput();
    if (host::Keyboard().count != 0) return host::TakeKey();
    // Without a terminal no key can come; Escape lets the caller go on.
    if (!host::WaitForTerminalInput(-1)) return 0x011B;
  }
}

bool BreakFlagSet() { return host::Keyboard().breakFlag; }

void ClearBreakFlag() { host::Keyboard().breakFlag = false; }

void DiscardWaitingKeys() {
  host::Keyboard().head = 0;
  host::Keyboard().count = 0;
}

void WaitMilliseconds(std::uint16_t milliseconds) {
  if (milliseconds == 0) return;
  host::ShowScreen();
  // Input that comes during the wait is taken in, so a mouse button that is
  // let go meanwhile is seen as up afterwards.
  const std::int64_t end = host::NowMilliseconds() + milliseconds;
  for (std::int64_t left = milliseconds; left > 0; left = end - host::NowMilliseconds()) {
    if (!host::WaitForTerminalInput(static_cast<int>(left))) {
      host::SleepMilliseconds(static_cast<int>(left));
      return;
    }
  }
}

std::uint8_t InSpeakerPort(std::uint16_t port) {
  const host::KeyboardState& k = host::Keyboard();
  switch (port) {
    case 0x61:
      return k.gate;
    case 0x42:
      return k.timerDivisor;
    case 0x43:
      return k.timerControl;
    default:
      return 0xFF;
  }
}

void OutSpeakerPort(std::uint16_t port, std::uint8_t value) {
  host::KeyboardState& k = host::Keyboard();
  switch (port) {
    case 0x61:
      k.gate = value;
      break;
    case 0x42:
      k.timerDivisor = value;
      break;
    case 0x43:
      k.timerControl = value;
      break;
    default:
      break;
  }
}

}  // namespace platform
