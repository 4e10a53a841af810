// SPDX-License-Identifier: MIT
#include "platform/host/terminal_input_pump.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_input.h"
#include "platform/host/terminal_modes.h"
#include "platform/host/terminal_presentation.h"

namespace host {
namespace {

// Long enough for the rest of an escape sequence to arrive over a slow
// line, short enough that Escape alone answers at once.
constexpr int EscapeDelayMilliseconds = 25;

std::string& PendingInput() {
  static std::string pending;
  return pending;
}

std::uint64_t EventsTaken = 0;

void Dispatch(const InputEvent& event) {
  ++EventsTaken;
  switch (event.kind) {
    case InputKind::Key:
      PutKey(event.key);
      break;
    case InputKind::Break:
      PressBreakKey();
      break;
    case InputKind::Mouse:
      FeedMouseReport(event.mouse, ScreenColumnOffset(), ScreenRowOffset());
      break;
    case InputKind::NeedMore:
    case InputKind::Dropped:
      break;
  }
}

// Reads what the terminal has sent; true when anything came. Nothing is
// read while a stop has the modes off, even if the terminal said there was
// input a moment before.
bool ReadBytes() {
  bool any = false;
  char buffer[512];
  // Bounded, so that input pouring in without end cannot keep the screen
  // from being drawn.
  for (int reads = 0; reads < 64; ++reads) {
    const long n = ReadWithModesOn(buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return any;
    PendingInput().append(buffer, static_cast<std::size_t>(n));
    any = true;
  }
  return any;
}

// Input the modes read on their way in has arrived, though the terminal has
// none to report.
bool InputArrivesWithin(int tty, int milliseconds) {
  if (InputKept()) return true;
  pollfd p{tty, POLLIN, 0};
  return poll(&p, 1, milliseconds) > 0 && (p.revents & POLLIN) != 0;
}

}  // namespace

void PumpWaitingInput(int tty) {
  std::string& pending = PendingInput();
  ReadBytes();
  // Events are taken from an offset and the bytes dropped once at the end:
  // erasing each event from the front would cost a copy of all the rest.
  std::size_t done = 0;
  while (done < pending.size()) {
    const std::string_view rest = std::string_view(pending).substr(done);
    InputEvent event = DecodeInput(rest, false);
    if (event.kind == InputKind::NeedMore) {
      if (InputArrivesWithin(tty, EscapeDelayMilliseconds) && ReadBytes()) continue;
      event = DecodeInput(std::string_view(pending).substr(done), true);
    }
    Dispatch(event);
    done += event.length;
  }
  pending.erase(0, done);
}

std::uint64_t InputEventsTaken() { return EventsTaken; }

InputWait WaitForInput(int tty, int milliseconds, const sigset_t& unheld) {
  if (InputKept()) return InputWait::Arrived;  // read, but not taken in
  pollfd p{tty, POLLIN, 0};
  const timespec timeout{milliseconds / 1000, milliseconds % 1000 * 1000000L};
  const int ready = ppoll(&p, 1, milliseconds < 0 ? nullptr : &timeout, &unheld);
  if (ready <= 0) return InputWait::Nothing;
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (p.revents & POLLIN) == 0)
    return InputWait::TerminalGone;
  return InputWait::Arrived;
}

}  // namespace host
