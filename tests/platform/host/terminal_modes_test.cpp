// SPDX-License-Identifier: MIT
// The terminal's modes on a pseudo-terminal: bytes reach the terminal only
// between the modes going on and going off, each session switches its own,
// and stops and end requests find them all on or all off.
#include "platform/host/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/host/host_program.h"
#include "platform/host/signal_hold.h"
#include "platform/host/terminal_input_pump.h"

namespace host {
namespace {

// Everything the program side has written so far, as the terminal reads it.
std::string Drain(int terminal) {
  std::string got;
  char buffer[256];
  pollfd p{terminal, POLLIN, 0};
  while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN) != 0) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

// A terminal whose switches show up as words in what it is sent.
TerminalTraits WordTerminal(bool mouse = false) {
  TerminalTraits traits;
  traits.known = true;
  traits.mouse = mouse;
  traits.strings.smcup = "<alt>";
  traits.strings.rmcup = "</alt>";
  traits.strings.smkx = "<keypad>";
  traits.strings.rmkx = "</keypad>";
  traits.strings.cnorm = "<cursor>";
  traits.strings.sgr0 = "<plain>";
  return traits;
}

// A pseudo-terminal: the program's side `tty` and the terminal's side
// `terminal`, which reads what the program sends.
class TerminalModesTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&terminal, &tty, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    close(tty);
    close(terminal);
  }

  // Runs `body` in a child process that ends with what it returns, or by
  // SIGALRM after 5 s should it wait for ever; gives the wait status.
  template <typename Body>
  static int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(5);
      _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) ADD_FAILURE() << "no child process";
    return status;
  }

  // The child ended with 0, not by the alarm: `waited` says what hung.
  static void ExpectEndedWell(int status, const char* waited) {
    EXPECT_TRUE(WIFEXITED(status))
        << waited << " (killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  }

  int terminal = -1, tty = -1;
};

TEST_F(TerminalModesTest, NothingReachesTheTerminalUnlessEveryModeIsOn) {
  const TerminalTraits traits = WordTerminal();

  EXPECT_FALSE(WriteWithModesOn("before"));
  ASSERT_TRUE(SwitchModesOn(tty, traits));
  EXPECT_TRUE(ModesOn());
  EXPECT_TRUE(WriteWithModesOn("frame"));
  SwitchModesOff();
  EXPECT_FALSE(ModesOn());
  EXPECT_FALSE(WriteWithModesOn("after"));
  SwitchModesOff();  // a second time changes nothing

  EXPECT_EQ(Drain(terminal), "<alt><keypad>frame<plain><cursor></keypad></alt>");
}

// A second session in one process switches its own modes, not the first
// one's as well.
TEST_F(TerminalModesTest, ASecondSessionSwitchesOnlyItsOwnModes) {
  ASSERT_TRUE(SwitchModesOn(tty, WordTerminal(true)));
  SwitchModesOff();
  EXPECT_NE(Drain(terminal).find("\x1b[?1003h"), std::string::npos);

  ASSERT_TRUE(SwitchModesOn(tty, WordTerminal()));
  EXPECT_TRUE(WriteWithModesOn("frame"));
  SwitchModesOff();
  EXPECT_EQ(Drain(terminal), "<alt><keypad>frame<plain><cursor></keypad></alt>");
}

// The way out switches off what the way in switched on, and no more: the
// cursor's style only once it was shaped, mouse reporting (and the wait for
// the reports still on their way) only on a terminal that reports a mouse.
TEST_F(TerminalModesTest, OnlyTheModesSwitchedOnAreSwitchedOff) {
  struct Case {
    const char* what;
    bool mouse, shaped;
    std::string sent;
  };
  const std::string mouseOn = "\x1b[?1003s\x1b[?1003h\x1b[?1006s\x1b[?1006h";
  const std::string mouseOff = "\x1b[?1006l\x1b[?1006r\x1b[?1003l\x1b[?1003r";
  const Case cases[] = {
      {"no mouse, the cursor never shaped", false, false,
       "<alt><keypad><plain><cursor></keypad></alt>"},
      {"no mouse, the cursor shaped", false, true,
       "<alt><keypad><plain><style><cursor></keypad></alt>"},
      {"a mouse, the cursor never shaped", true, false,
       "<alt><keypad>" + mouseOn + "<plain>" + mouseOff + "<cursor></keypad></alt>\x1b[5n"},
  };
  for (const Case& c : cases) {
    TerminalTraits traits = WordTerminal(c.mouse);
    traits.strings.se = "<style>";
    ASSERT_TRUE(SwitchModesOn(tty, traits)) << c.what;
    if (c.shaped) RestoreCursorStyleAtEnd();
    SwitchModesOff();
    EXPECT_EQ(Drain(terminal), c.sent) << c.what;
  }
}

// Keys typed but not read when the program ends would run as a command in
// the shell the user goes back to: the way out drops them.
TEST_F(TerminalModesTest, TypeAheadDoesNotReachTheNextProgram) {
  ASSERT_TRUE(SwitchModesOn(tty, WordTerminal()));
  ASSERT_EQ(write(terminal, "exit\r", 5), 5);
  pollfd p{tty, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1) << "the typed keys never arrived";
  SwitchModesOff();
  // Read as the next program would, whatever its settings: not a byte is there.
  termios raw{};
  ASSERT_EQ(tcgetattr(tty, &raw), 0);
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ASSERT_EQ(tcsetattr(tty, TCSANOW, &raw), 0);
  char buffer[16];
  EXPECT_EQ(read(tty, buffer, sizeof buffer), 0);
}

// Ctrl-Z typed while the program waits for a key, where nothing can stop it
// (a session without job control drops the stop): the handler has given the
// terminal the user's settings back, under which a read waits for a whole
// line. The input pump must not read until the modes are on again.
TEST_F(TerminalModesTest, NoReadWaitsOnTheUsersSettingsAfterADroppedStop) {
  const int status = InChild([this] {
    // A session of its own whose parent is outside it: an orphaned process
    // group, for which the system drops a stop.
    if (setsid() < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) return 3;
    TerminalTraits traits;
    traits.known = true;
    if (!SwitchModesOn(tty, traits)) return 4;
    raise(SIGTSTP);  // taken off, the stop dropped, the modes left off
    if (ModesOn() || !ModesSuspended()) return 5;
    (void)!write(terminal, "x", 1);  // half a line under the user's settings
    usleep(50 * 1000);
    PumpWaitingInput(tty);
    char got[8];
    if (ReadWithModesOn(got, sizeof got) != 0) return 6;
    // With the modes on again the byte is there to read; the way in has
    // already taken it in, before it wrote its switches (a Ctrl-Z taken in
    // under the user's settings flushes what is written before that).
    if (!ResumeModes()) return 7;
    int queued = -1;
    if (ioctl(tty, FIONREAD, &queued) != 0 || queued != 0) return 9;
    // The wait for a key sees it there, though the terminal has none left.
    sigset_t unheld;
    sigemptyset(&unheld);
    if (WaitForInput(tty, 0, unheld) != InputWait::Arrived) return 10;
    usleep(50 * 1000);
    if (ReadWithModesOn(got, sizeof got) != 1 || got[0] != 'x') return 8;
    SwitchModesOff();
    return 0;
  });
  ExpectEndedWell(status, "the input pump waited for a line");
}

// A resize that comes after the screen was last shown but before the wait
// for input begins: the wait lets it in and ends, instead of leaving the
// box at the old size until the next key.
TEST_F(TerminalModesTest, AResizeJustBeforeTheWaitForInputEndsIt) {
  const int status = InChild([this] {
    if (!SwitchModesOn(tty, WordTerminal())) return 4;
    {
      const SignalHold notes(HeldSignals::Notes);
      if (NoteWaiting()) return 5;
      raise(SIGWINCH);
      if (WaitForInput(tty, -1, notes.Unheld()) != InputWait::Nothing) return 6;
    }
    if (!TakeResize()) return 7;
    SwitchModesOff();
    return 0;
  });
  ExpectEndedWell(status, "the wait went on");
}

// An end request that arrives while the way out waits for the terminal's
// answer to its status request (sent after mouse reporting goes off, to
// drop the reports still on their way): the terminal here never answers,
// and the request is sent the moment the parent sees the status request, so
// it lands inside that wait (of 100 ms; only a parent held up longer sends
// it too late to show the fault). The run must still end with the user's
// tty settings back, and by the signal it was sent.
TEST_F(TerminalModesTest, AnEndRequestDuringTheWayOutLeavesTheTerminalAsItWas) {
  termios before{};
  ASSERT_EQ(tcgetattr(tty, &before), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(5);
    ::signal(SIGTERM, SIG_DFL);
    InstallSignalHandlers();
    if (!SwitchModesOn(tty, WordTerminal(true))) _exit(4);
    SwitchModesOff();
    pause();  // a request that comes late, on a busy machine, ends the run here
    _exit(0);
  }
  std::string seen;
  char buffer[256];
  pollfd p{terminal, POLLIN, 0};
  while (seen.find("\x1b[5n") == std::string::npos && poll(&p, 1, 5000) > 0) {
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  ASSERT_NE(seen.find("\x1b[5n"), std::string::npos) << "no status request at the way out";
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : -1, SIGTERM)
      << "not ended by the end request: exit code "
      << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  termios after{};
  ASSERT_EQ(tcgetattr(tty, &after), 0);
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO), before.c_lflag & (ICANON | ECHO)) << "left raw";
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
}

}  // namespace
}  // namespace host
