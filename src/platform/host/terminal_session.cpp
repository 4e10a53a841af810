// SPDX-License-Identifier: MIT
// The session's course: it starts on the first screen to show, follows the
// modes through stops and resizes, and ends on the way out. The parts are the
// mode switches (terminal_modes), the presentation of the screen
// (terminal_presentation) and the input pump (terminal_input_pump).
#include "platform/host/terminal_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/emulated_devices.h"
#include "platform/host/signal_hold.h"
#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_input_pump.h"
#include "platform/host/terminal_modes.h"
#include "platform/host/terminal_presentation.h"
#include "platform/host/write_all.h"
#include "platform/program.h"

namespace host {
namespace {

enum SessionState { NotStarted, Started, Failed };

// The count of input events at the start of a key poll that none has yet
// followed.
constexpr std::uint64_t NoKeyPollYet = UINT64_MAX;

struct Session {
  SessionState state = NotStarted;
  int tty = -1;
  std::uint64_t takenBeforeLastKeyPoll = NoKeyPollYet;
};

Session& S() {
  static Session session;
  return session;
}

[[noreturn]] void Fail(std::string_view reason) {
  Session& s = S();
  s.state = Failed;
  if (s.tty >= 0) close(s.tty);
  s.tty = -1;
  std::string line = "qotview: cannot show the quote box: ";
  line.append(reason);
  line += '\n';
  WriteAll(STDERR_FILENO, line.data(), line.size());
  platform::Terminate(1);
}

void StartSession() {
  Session& s = S();
  const TerminalTraits& traits = HostTerminal();
  s.tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (s.tty < 0) Fail("there is no controlling terminal");
  if (!traits.known) Fail("the terminal type (TERM) is not set or not known");
  if (traits.strings.cup.empty()) Fail("the terminal cannot place its cursor");
  if (!SwitchModesOn(s.tty, traits)) Fail("the terminal's settings cannot be read");
  s.state = Started;
  StartPresentation(s.tty, traits);
}

}  // namespace

void RestoreTerminal() { SwitchModesOff(); }

void ShowScreen() {
  Session& s = S();
  if (s.state == NotStarted) StartSession();
  if (s.state != Started) return;
  // The terminal may have been used and resized while the program stood.
  const bool resumed = ResumeModes();
  if (!ModesOn()) return;
  const bool resized = TakeResize();
  PresentScreen(resumed ? Redraw::Resumed : resized ? Redraw::Resized : Redraw::Changes);
}

void ShowScreenBeforeExit() {
  // A screen back as it started needs no drawing where the terminal is about
  // to take the program's own screen away.
  if (!ScreenChangedSinceStart() && (S().state == NotStarted || DrawsOnOwnScreen())) return;
  ShowScreen();
}

void ReadWaitingInput() {
  if (ModesOn()) PumpWaitingInput(S().tty);
}

bool WaitForTerminalInput(int milliseconds) {
  // The notes are looked at with the signals that leave them held, and only
  // the wait lets those in: one that came in between is not left waiting
  // for the next key. After a stop that did not stop the program (no job
  // control) the box still stands: the modes are set again and it is drawn
  // anew.
  const SignalHold notes(HeldSignals::Notes);
  if (ModesSuspended() || NoteWaiting()) ShowScreen();
  if (!ModesOn()) return false;
  switch (WaitForInput(S().tty, milliseconds, notes.Unheld())) {
    case InputWait::TerminalGone:
      // Nothing can be shown or typed any more, so the box counts as
      // dismissed.
      AbandonModes();
      PutKey(0x011B);
      return false;
    case InputWait::Arrived:
      PumpWaitingInput(S().tty);
      break;
    case InputWait::Nothing:
      break;
  }
  return true;
}

void PollTerminalForKey() {
  Session& s = S();
  const std::uint64_t takenBefore = InputEventsTaken();
  ShowScreen();
  ReadWaitingInput();
  if (Devices().keyboard.Count() == 0 && InputEventsTaken() == s.takenBeforeLastKeyPoll)
    WaitForTerminalInput(-1);
  s.takenBeforeLastKeyPoll = takenBefore;
}

}  // namespace host
