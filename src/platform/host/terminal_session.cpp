// The terminal's full-screen session. Every mode the session switches on is
// one ModeSwitch: its "on" bytes go out in order when the session starts and
// its "off" bytes in reverse order when it ends. The switches are fixed-size
// byte arrays, so the way back (RestoreTerminal, the stop on Ctrl-Z) writes
// them with plain write() calls, as a signal handler may.
#include "platform/host/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_input.h"
#include "platform/host/terminal_io.h"
#include "platform/host/terminal_renderer.h"
#include "platform/program.h"

namespace host {
namespace {

enum SessionState : int { NotStarted, Active, Suspended, Ended, Failed };

// Long enough for the rest of an escape sequence to arrive over a slow
// line, short enough that Escape alone answers at once.
constexpr int kEscapeDelayMilliseconds = 25;
// How long the way out waits for the terminal's answer to a status request.
constexpr int kStatusReplyMilliseconds = 100;

struct ModeSwitch {
  std::array<char, 96> on{}, off{};
  std::size_t onLength = 0, offLength = 0;
  volatile sig_atomic_t engaged = 1;  ///< 0: switched on only later, when first used
};
constexpr std::size_t kMaxSwitches = 8;

struct Session {
  volatile sig_atomic_t state = NotStarted;
  volatile sig_atomic_t resizePending = 0;
  volatile sig_atomic_t resumePending = 0;
  volatile sig_atomic_t continuePending = 0;
  int tty = -1;
  termios saved{}, raw{};
  std::array<ModeSwitch, kMaxSwitches> switches{};
  std::size_t switchCount = 0;
  bool mouseReported = false;
  std::size_t cursorStyleSwitch = kMaxSwitches;
  // Dispositions before the session, put back when it ends.
  struct sigaction oldStop = {}, oldResize = {}, oldContinue = {};
  std::optional<ScreenRenderer> renderer;
  std::string pendingInput;
  std::string frame;
  ScreenSnapshot snapshot;
};

Session& S() {
  static Session session;
  return session;
}

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Gives the switch's index, kMaxSwitches when there is no room for it.
std::size_t AddSwitch(std::string_view on, std::string_view off, bool engaged = true) {
  Session& s = S();
  if (s.switchCount == kMaxSwitches || on.size() > s.switches[0].on.size() ||
      off.size() > s.switches[0].off.size())
    return kMaxSwitches;
  ModeSwitch& m = s.switches[s.switchCount];
  m.onLength = on.copy(m.on.data(), on.size());
  m.offLength = off.copy(m.off.data(), off.size());
  m.engaged = engaged ? 1 : 0;
  return s.switchCount++;
}

void BuildSwitches(const TerminalTraits& traits) {
  Session& s = S();
  const TerminalStrings& t = traits.strings;
  AddSwitch(t.smcup, t.rmcup);
  AddSwitch(t.smkx, t.rmkx);
  AddSwitch({}, t.cnorm);  // the renderer hides and shows the cursor
  // The terminal's own cursor style comes back only if the renderer ever
  // shaped the cursor: `se` is the terminal's default style, which need not
  // be the one the user had.
  s.cursorStyleSwitch = t.se.empty() ? kMaxSwitches : AddSwitch({}, t.se, false);
  s.mouseReported = traits.mouse;
  if (traits.mouse) {
    // Any-event tracking, then the SGR encoding; each saved first and given
    // back as it was.
    AddSwitch("\x1b[?1003s\x1b[?1003h", "\x1b[?1003l\x1b[?1003r");
    AddSwitch("\x1b[?1006s\x1b[?1006h", "\x1b[?1006l\x1b[?1006r");
  }
  AddSwitch({}, t.sgr0);  // the renderer's colours
}

// Raw input, but Ctrl-Z still stops the program; Ctrl-C and Ctrl-\ arrive as
// bytes so that Ctrl-C is the PC's break key.
termios RawModes(const termios& saved) {
  termios t = saved;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  t.c_lflag |= ISIG;
  t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  t.c_cc[VINTR] = _POSIX_VDISABLE;
  t.c_cc[VQUIT] = _POSIX_VDISABLE;
  t.c_cc[VMIN] = 0;  // reads never block; poll() does the waiting
  t.c_cc[VTIME] = 0;
  return t;
}

// Switches every mode on and marks the session active as one step: a signal
// whose handler gives the terminal back (a stop, an end request) waits until
// both are done, so it never finds modes on in a session not yet active.
void EnterModes() {
  Session& s = S();
  sigset_t held, old;
  sigfillset(&held);
  for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigdelset(&held, crash);
  sigprocmask(SIG_BLOCK, &held, &old);
  tcsetattr(s.tty, TCSADRAIN, &s.raw);
  for (std::size_t i = 0; i < s.switchCount; ++i)
    WriteAll(s.tty, s.switches[i].on.data(), s.switches[i].onLength);
  s.state = Active;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Mouse reports that the terminal sent before it took in "mouse off" may
// still be on their way. Its answer to a status request (ESC [ n n) comes
// after them, so everything up to that answer is read and dropped.
void DropInputUntilStatusReply() {
  const Session& s = S();
  WriteAll(s.tty, "\x1b[5n", 4);
  constexpr char kReply[] = "\x1b[0n";  // the digit may be any
  std::size_t matched = 0;
  for (int reads = 0; reads < 256; ++reads) {
    pollfd p{s.tty, POLLIN, 0};
    if (poll(&p, 1, kStatusReplyMilliseconds) <= 0) return;
    char buffer[256];
    const ssize_t n = read(s.tty, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      const bool fits = matched == 2 ? (c >= '0' && c <= '9') : c == kReply[matched];
      matched = fits ? matched + 1 : (c == kReply[0] ? 1 : 0);
      if (matched == 4) return;
    }
  }
}

// Signal-safe: write(), poll(), read(), tcsetattr() and tcflush() only.
void LeaveModes() {
  Session& s = S();
  for (std::size_t i = s.switchCount; i-- > 0;) {
    if (s.switches[i].engaged) WriteAll(s.tty, s.switches[i].off.data(), s.switches[i].offLength);
  }
  if (s.mouseReported) DropInputUntilStatusReply();
  tcsetattr(s.tty, TCSADRAIN, &s.saved);
  // What was typed or reported but not used must not reach the shell.
  tcflush(s.tty, TCIFLUSH);
}

void OnResize(int) { S().resizePending = 1; }

// A stop that no handler saw (SIGSTOP) may have let the shell change the
// terminal meanwhile: on continuing, the modes are set again and the screen
// drawn anew. After a stop through OnStop the session is Suspended here and
// the resume takes care of it.
void OnContinue(int) {
  Session& s = S();
  if (s.state == Active) s.continuePending = 1;
}

void OnStop(int) {
  const int savedErrno = errno;
  Session& s = S();
  if (s.state == Active) {
    LeaveModes();
    s.state = Suspended;
  }
  struct sigaction stop {
  }, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
  if (s.state == Suspended) s.resumePending = 1;
  errno = savedErrno;
}

void InstallHandlers() {
  Session& s = S();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnResize;
  sigaction(SIGWINCH, &action, &s.oldResize);
  action.sa_handler = OnStop;
  sigaction(SIGTSTP, &action, &s.oldStop);
  action.sa_handler = OnContinue;
  sigaction(SIGCONT, &action, &s.oldContinue);
}

void RemoveHandlers() {
  Session& s = S();
  sigaction(SIGWINCH, &s.oldResize, nullptr);
  sigaction(SIGTSTP, &s.oldStop, nullptr);
  sigaction(SIGCONT, &s.oldContinue, nullptr);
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

void ApplyTerminalSize() {
  Session& s = S();
  winsize size{};
  int width = ScreenColumns, height = ScreenRows;
  if (ioctl(s.tty, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    width = size.ws_col;
    height = size.ws_row;
  }
  s.renderer->Reset(width, height);
}

void StartSession() {
  Session& s = S();
  const TerminalTraits& traits = HostTerminal();
  s.tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (s.tty < 0) Fail("there is no controlling terminal");
  if (!traits.known) Fail("the terminal type (TERM) is not set or not known");
  if (traits.strings.cup.empty()) Fail("the terminal cannot place its cursor");
  if (tcgetattr(s.tty, &s.saved) != 0) Fail("the terminal's settings cannot be read");
  s.raw = RawModes(s.saved);
  BuildSwitches(traits);
  s.renderer.emplace(traits.strings);
  InstallHandlers();
  EnterModes();
  ApplyTerminalSize();
}

void Dispatch(const InputEvent& event) {
  const Session& s = S();
  switch (event.kind) {
    case InputKind::Key:
      PutKey(event.key);
      break;
    case InputKind::Break:
      PressBreakKey();
      break;
    case InputKind::Mouse:
      FeedMouseReport(event.mouse, s.renderer->ColumnOffset(), s.renderer->RowOffset());
      break;
    case InputKind::NeedMore:
    case InputKind::Dropped:
      break;
  }
}

// Reads what the terminal has sent; true when anything came.
bool ReadBytes() {
  Session& s = S();
  bool any = false;
  char buffer[512];
  // Bounded, so that input pouring in without end cannot keep the screen
  // from being drawn.
  for (int reads = 0; reads < 64; ++reads) {
    const ssize_t n = read(s.tty, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return any;
    s.pendingInput.append(buffer, static_cast<std::size_t>(n));
    any = true;
  }
  return any;
}

bool InputArrivesWithin(int milliseconds) {
  pollfd p{S().tty, POLLIN, 0};
  return poll(&p, 1, milliseconds) > 0 && (p.revents & POLLIN) != 0;
}

}  // namespace

bool TerminalActive() { return S().state == Active; }

void RestoreTerminal() {
  Session& s = S();
  const int state = s.state;
  if (state != Active && state != Suspended) return;
  s.state = Ended;
  if (state == Active) LeaveModes();
  RemoveHandlers();
}

void ShowScreen() {
  Session& s = S();
  if (s.state == NotStarted) StartSession();
  if (s.state == Suspended && s.resumePending) {
    s.resumePending = 0;
    EnterModes();
    s.resizePending = 1;  // the terminal may have been used and resized meanwhile
  }
  if (s.state != Active) return;
  if (s.continuePending) {
    s.continuePending = 0;
    EnterModes();
    s.resizePending = 1;
  }
  if (s.resizePending) {
    s.resizePending = 0;
    ApplyTerminalSize();
  }
  TakeScreenSnapshot(s.snapshot);
  ScreenView view;
  view.cells = s.snapshot.cells.data();
  view.startCell = StartCell;
  view.model = s.snapshot.monochrome ? ColourModel::Monochrome : ModelFor(HostTerminal());
  view.cursor = s.snapshot.cursor;
  s.frame.clear();
  s.renderer->Render(view, s.frame);
  if (s.renderer->CursorStyleSent() && s.cursorStyleSwitch < kMaxSwitches)
    s.switches[s.cursorStyleSwitch].engaged = 1;
  WriteAll(s.tty, s.frame.data(), s.frame.size());
}

void ShowScreenBeforeExit() {
  if (S().state == NotStarted && !ScreenChangedSinceStart()) return;
  ShowScreen();
}

void ReadWaitingInput() {
  Session& s = S();
  if (s.state != Active) return;
  ReadBytes();
  while (!s.pendingInput.empty()) {
    InputEvent event = DecodeInput(s.pendingInput, false);
    if (event.kind == InputKind::NeedMore) {
      if (InputArrivesWithin(kEscapeDelayMilliseconds) && ReadBytes()) continue;
      event = DecodeInput(s.pendingInput, true);
    }
    Dispatch(event);
    s.pendingInput.erase(0, event.length);
  }
}

bool WaitForTerminalInput(int milliseconds) {
  Session& s = S();
  if (s.state != Active) return false;
  pollfd p{s.tty, POLLIN, 0};
  const int ready = poll(&p, 1, milliseconds);
  if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (p.revents & POLLIN) == 0) {
    // The terminal is gone: nothing can be shown or typed any more, so the
    // box counts as dismissed.
    s.state = Ended;
    RemoveHandlers();
    PutKey(0x011B);
    return false;
  }
  if (ready > 0) ReadWaitingInput();
  return true;
}

}  // namespace host
