// SPDX-License-Identifier: MIT
// Every mode the session switches on is one ModeSwitch: its "on" bytes go out
// in order when the session starts and its "off" bytes in reverse order when
// it ends. The switches are fixed-size byte arrays, so the way back
// (SwitchModesOff, the stop on Ctrl-Z) writes them with plain write() calls,
// as a signal handler may.
#include "platform/host/terminal_modes.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/signal_hold.h"
#include "platform/host/write_all.h"

namespace host {
namespace {

enum ModeState : int { Off, On, Suspended, Ended };

// How long the way out waits for the terminal's answer to a status request,
// and the way in for its answer to a cursor position request.
constexpr int StatusReplyMilliseconds = 100;
// Room for blanking every cell of the 80 × 25 screen, row by row.
constexpr std::size_t EraseBytes = 8192;

struct ModeSwitch {
  std::array<char, 96> on{}, off{};
  std::size_t onLength = 0, offLength = 0;
  volatile sig_atomic_t engaged = 1;  ///< 0: switched on only later, when first used
};
constexpr std::size_t MaxSwitches = 8;

struct Modes {
  volatile sig_atomic_t state = Off;
  volatile sig_atomic_t resizePending = 0;
  volatile sig_atomic_t resumePending = 0;
  volatile sig_atomic_t continuePending = 0;
  int tty = -1;
  termios saved{}, raw{};
  std::array<ModeSwitch, MaxSwitches> switches{};
  std::size_t switchCount = 0;
  bool mouseReported = false;
  std::size_t cursorStyleSwitch = MaxSwitches;
  std::array<char, EraseBytes> erase{};
  volatile sig_atomic_t eraseLength = 0;
  // Input read on the way in (with the answer to a cursor position request,
  // or before the "on" bytes), given out first by ReadWithModesOn.
  std::string inputKept;
  // Dispositions before the session, put back when it ends.
  struct sigaction oldStop = {}, oldResize = {}, oldContinue = {};
};

Modes& M() {
  static Modes modes;
  return modes;
}

// Gives the switch's index, MaxSwitches when there is no room for it.
std::size_t AddSwitch(std::string_view on, std::string_view off, bool engaged = true) {
  Modes& m = M();
  if (m.switchCount == MaxSwitches || on.size() > m.switches[0].on.size() ||
      off.size() > m.switches[0].off.size())
    return MaxSwitches;
  ModeSwitch& s = m.switches[m.switchCount];
  s.onLength = on.copy(s.on.data(), on.size());
  s.offLength = off.copy(s.off.data(), off.size());
  s.engaged = engaged ? 1 : 0;
  return m.switchCount++;
}

std::string Padded(const std::string& capability) {
  std::string bytes;
  AppendCapability(bytes, capability);
  return bytes;
}

// Waits up to StatusReplyMilliseconds for the terminal's next bytes and reads
// them into `buffer`: their count, or 0 when nothing came. Signal-safe.
std::size_t ReadReplyBytes(int tty, char* buffer, std::size_t size) {
  pollfd p{tty, POLLIN, 0};
  if (poll(&p, 1, StatusReplyMilliseconds) <= 0) return 0;
  for (;;) {
    const ssize_t n = read(tty, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

// Reads the answer to a cursor position request (ESC [ row ; column R,
// 1-based); what arrives before it is kept as input. 0-based row and column.
std::optional<std::pair<int, int>> AskCursorPosition(const std::string& request) {
  Modes& m = M();
  std::string ask = Padded(request);
  if (!WriteAll(m.tty, ask.data(), ask.size())) return std::nullopt;
  std::string got;
  for (int reads = 0; reads < 64; ++reads) {
    char buffer[256];
    const std::size_t n = ReadReplyBytes(m.tty, buffer, sizeof buffer);
    if (n == 0) break;
    got.append(buffer, n);
    for (std::size_t start = got.find("\x1b["); start != std::string::npos;
         start = got.find("\x1b[", start + 1)) {
      int row = 0, column = 0;
      int* field = &row;
      for (std::size_t i = start + 2; i < got.size() && i < start + 16; ++i) {
        const char c = got[i];
        if (c >= '0' && c <= '9') {
          *field = *field * 10 + (c - '0');
        } else if (c == ';' && field == &row) {
          field = &column;
        } else if (c == 'R' && field == &column && row > 0 && column > 0) {
          m.inputKept += got.substr(0, start) + got.substr(i + 1);
          return std::pair{row - 1, column - 1};
        } else {
          break;
        }
      }
    }
  }
  m.inputKept += got;
  return std::nullopt;
}

// Draws on the alternate screen where there is one. Elsewhere the program
// draws on the normal screen and the cursor goes back at the end where it
// stood: restored where the terminal can save it, else placed where the
// terminal said it stood.
void AddScreenSwitch(const TerminalStrings& t) {
  Modes& m = M();
  if (!t.smcup.empty()) {
    AddSwitch(Padded(t.smcup), Padded(t.rmcup));
  } else if (!t.sc.empty() && !t.rc.empty()) {
    AddSwitch(Padded(t.sc), Padded(t.rc));
  } else if (!t.u7.empty()) {
    tcsetattr(m.tty, TCSADRAIN, &m.raw);
    const auto position = AskCursorPosition(t.u7);
    tcsetattr(m.tty, TCSADRAIN, &m.saved);
    std::string back;
    if (position) AppendCapability(back, t.cup, position->first, position->second);
    AddSwitch({}, back);
  }
}

void BuildSwitches(const TerminalTraits& traits) {
  Modes& m = M();
  const TerminalStrings& t = traits.strings;
  AddScreenSwitch(t);
  AddSwitch(Padded(t.smkx), Padded(t.rmkx));
  AddSwitch({}, Padded(t.cnorm));  // the renderer hides and shows the cursor
  // The terminal's own cursor style comes back only if the renderer ever
  // shaped the cursor: `se` is the terminal's default style, which need not
  // be the one the user had.
  m.cursorStyleSwitch = t.se.empty() ? MaxSwitches : AddSwitch({}, Padded(t.se), false);
  m.mouseReported = traits.mouse;
  if (traits.mouse) {
    // Any-event tracking, then the SGR encoding; each saved first and given
    // back as it was.
    AddSwitch("\x1b[?1003s\x1b[?1003h", "\x1b[?1003l\x1b[?1003r");
    AddSwitch("\x1b[?1006s\x1b[?1006h", "\x1b[?1006l\x1b[?1006r");
  }
  AddSwitch({}, Padded(t.sgr0));  // the renderer's colours
}

// Raw input, but Ctrl-Z still stops the program; Ctrl-C and Ctrl-\ arrive as
// bytes so that Ctrl-C is the PC's break key.
termios RawModes(const termios& saved) {
  termios t = saved;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // A typed Ctrl-Z must not flush what is on its way to the terminal: the
  // output queue may hold a mode switch.
  t.c_lflag |= ISIG | NOFLSH;
  t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  t.c_cc[VINTR] = _POSIX_VDISABLE;
  t.c_cc[VQUIT] = _POSIX_VDISABLE;
  t.c_cc[VMIN] = 0;  // reads never block; poll() does the waiting
  t.c_cc[VTIME] = 0;
  return t;
}

// Sends every switch's "on" bytes in order, or the blanking of what was
// drawn and then every engaged switch's "off" bytes in reverse order, as one
// write. Signal-safe.
void WriteSwitches(bool on) {
  Modes& m = M();
  std::array<char, EraseBytes + MaxSwitches * sizeof(ModeSwitch::off)> bytes;
  std::size_t length = 0;
  const auto add = [&](const char* data, std::size_t count) {
    std::memcpy(bytes.data() + length, data, count);
    length += count;
  };
  if (on) {
    for (std::size_t i = 0; i < m.switchCount; ++i)
      add(m.switches[i].on.data(), m.switches[i].onLength);
  } else {
    add(m.erase.data(), static_cast<std::size_t>(m.eraseLength));
    m.eraseLength = 0;
    for (std::size_t i = m.switchCount; i-- > 0;)
      if (m.switches[i].engaged) add(m.switches[i].off.data(), m.switches[i].offLength);
  }
  WriteAll(m.tty, bytes.data(), length);
}

// Reads what the terminal has sent into the input kept, until a read finds
// nothing. Such a read ends only once the system has finished taking in the
// bytes it was receiving, and that is the point: a Ctrl-Z taken in under the
// user's settings (which may lack NOFLSH) makes the system flush the output
// queue; it may decide so before the raw settings are set and flush only
// after them, dropping the "on" bytes written next while the frames after
// them reach the user's own screen. Bounded, so that input pouring in cannot
// hold the way in.
void TakeInTypedInput() {
  Modes& m = M();
  for (int reads = 0; reads < 64; ++reads) {
    char buffer[512];
    const ssize_t n = read(m.tty, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    m.inputKept.append(buffer, static_cast<std::size_t>(n));
  }
}

// Switches every mode on and marks them on as one step: a signal whose
// handler gives the terminal back (a stop, an end request) waits until both
// are done, so it never finds modes on that are not marked so.
void EnterModes() {
  Modes& m = M();
  const SignalHold hold(HeldSignals::ModeChange);
  tcsetattr(m.tty, TCSADRAIN, &m.raw);
  TakeInTypedInput();
  WriteSwitches(true);
  m.state = On;
}

// Mouse reports that the terminal sent before it took in "mouse off" may
// still be on their way. Its answer to a status request (ESC [ n n) comes
// after them, so everything up to that answer is read and dropped.
void DropInputUntilStatusReply() {
  const Modes& m = M();
  WriteAll(m.tty, "\x1b[5n", 4);
  constexpr char Reply[] = "\x1b[0n";  // the digit may be any
  std::size_t matched = 0;
  for (int reads = 0; reads < 256; ++reads) {
    char buffer[256];
    const std::size_t n = ReadReplyBytes(m.tty, buffer, sizeof buffer);
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      const bool fits = matched == 2 ? (c >= '0' && c <= '9') : c == Reply[matched];
      matched = fits ? matched + 1 : (c == Reply[0] ? 1 : 0);
      if (matched == 4) return;
    }
  }
}

// Signal-safe: write(), poll(), read(), tcsetattr() and tcflush() only.
void LeaveModes() {
  Modes& m = M();
  WriteSwitches(false);
  if (m.mouseReported) DropInputUntilStatusReply();
  tcsetattr(m.tty, TCSADRAIN, &m.saved);
  // What was typed or reported but not used must not reach the shell.
  tcflush(m.tty, TCIFLUSH);
}

void OnResize(int) { M().resizePending = 1; }

// A stop that no handler saw (SIGSTOP) may have let the shell change the
// terminal meanwhile: on continuing, the modes are set again and the screen
// drawn anew. After a stop through OnStop the modes are Suspended here and
// the resume takes care of it.
void OnContinue(int) {
  Modes& m = M();
  if (m.state == On) m.continuePending = 1;
}

void OnStop(int) {
  const int savedErrno = errno;
  Modes& m = M();
  if (m.state == On) {
    LeaveModes();
    m.state = Suspended;
  }
  struct sigaction stop {
  }, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  // Held again before this handler is back: a stop that comes now (Ctrl-Z
  // held down, where each stop is dropped) runs it once this run is over,
  // not inside it, one on top of the other until the stack runs out.
  sigprocmask(SIG_BLOCK, &stops, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  if (m.state == Suspended) m.resumePending = 1;
  errno = savedErrno;
}

void InstallHandlers() {
  Modes& m = M();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnResize;
  sigaction(SIGWINCH, &action, &m.oldResize);
  // The stop's handler takes the modes off as the way out does, with the
  // same signals held for as long as it runs.
  action.sa_handler = OnStop;
  action.sa_mask = SignalSet(HeldSignals::ModeChange);
  sigaction(SIGTSTP, &action, &m.oldStop);
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnContinue;
  sigaction(SIGCONT, &action, &m.oldContinue);
}

void RemoveHandlers() {
  Modes& m = M();
  sigaction(SIGWINCH, &m.oldResize, nullptr);
  sigaction(SIGTSTP, &m.oldStop, nullptr);
  sigaction(SIGCONT, &m.oldContinue, nullptr);
}

}  // namespace

bool SwitchModesOn(int tty, const TerminalTraits& traits) {
  Modes& m = M();
  if (m.state == On || m.state == Suspended) return false;
  {
    // Nothing of an earlier session's switches, notes or bytes carries over.
    const SignalHold hold(HeldSignals::ModeChange);
    m = Modes{};
  }
  if (tcgetattr(tty, &m.saved) != 0) return false;
  m.tty = tty;
  m.raw = RawModes(m.saved);
  BuildSwitches(traits);
  InstallHandlers();
  EnterModes();
  return true;
}

bool ModesOn() { return M().state == On; }

bool ModesSuspended() { return M().state == Suspended; }

bool ResumeModes() {
  Modes& m = M();
  if (m.state == Suspended && m.resumePending) {
    m.resumePending = 0;
    EnterModes();
    return true;
  }
  if (m.state == On && m.continuePending) {
    m.continuePending = 0;
    // Off and on again as a pair: what the shell set meanwhile is replaced,
    // and the cursor's place saved at the start is the one given back.
    const SignalHold hold(HeldSignals::ModeChange);
    LeaveModes();
    EnterModes();
    return true;
  }
  return false;
}

bool NoteWaiting() {
  const Modes& m = M();
  return m.resizePending || m.resumePending || m.continuePending;
}

bool TakeResize() {
  Modes& m = M();
  if (!m.resizePending) return false;
  m.resizePending = 0;
  return true;
}

// The one way output reaches the terminal while the session stands: held
// from the check of the modes to the last byte written, a frame never lands
// half on the alternate screen and half on the user's normal screen, and
// none is written after the modes went off.
bool WriteWithModesOn(std::string_view bytes, std::string_view eraseAtEnd) {
  Modes& m = M();
  {
    // The way out, from a handler too, must never find half of the bytes
    // to send.
    const SignalHold hold(HeldSignals::ModeChange);
    m.eraseLength = 0;
    if (eraseAtEnd.size() <= m.erase.size())
      m.eraseLength = static_cast<sig_atomic_t>(eraseAtEnd.copy(m.erase.data(), eraseAtEnd.size()));
  }
  const SignalHold hold(HeldSignals::FrameOrRead);
  return m.state == On && WriteAll(m.tty, bytes.data(), bytes.size());
}

// The way in, held as the way out is, from the check to the end of the read.
long ReadWithModesOn(char* buffer, std::size_t size) {
  Modes& m = M();
  const SignalHold hold(HeldSignals::FrameOrRead);
  if (m.state != On) return 0;
  if (m.inputKept.empty()) return static_cast<long>(read(m.tty, buffer, size));
  const std::size_t n = m.inputKept.copy(buffer, size);
  m.inputKept.erase(0, n);
  return static_cast<long>(n);
}

bool InputKept() { return !M().inputKept.empty(); }

void RestoreCursorStyleAtEnd() {
  Modes& m = M();
  if (m.cursorStyleSwitch < MaxSwitches) m.switches[m.cursorStyleSwitch].engaged = 1;
}

// Held as the way in is: an end request that comes while the modes go off
// (the wait for the status reply may last StatusReplyMilliseconds) finds
// them all off once it is let in, instead of finding the state ended and
// the terminal still raw.
void SwitchModesOff() {
  Modes& m = M();
  const SignalHold hold(HeldSignals::ModeChange);
  const int state = m.state;
  if (state != On && state != Suspended) return;
  m.state = Ended;
  if (state == On) LeaveModes();
  RemoveHandlers();
}

void AbandonModes() {
  Modes& m = M();
  const SignalHold hold(HeldSignals::ModeChange);
  m.state = Ended;
  RemoveHandlers();
}

}  // namespace host
