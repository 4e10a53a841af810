// The output gate of the terminal session, on a pseudo-terminal: bytes reach
// the terminal only between the modes going on and going off.
#include "platform/host/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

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

TEST(TerminalModesTest, NothingReachesTheTerminalUnlessEveryModeIsOn) {
  int terminal = -1, tty = -1;
  ASSERT_EQ(openpty(&terminal, &tty, nullptr, nullptr, nullptr), 0);
  TerminalTraits traits;
  traits.known = true;
  traits.strings.smcup = "<alt>";
  traits.strings.rmcup = "</alt>";
  traits.strings.smkx = "<keypad>";
  traits.strings.rmkx = "</keypad>";
  traits.strings.cnorm = "<cursor>";
  traits.strings.sgr0 = "<plain>";

  EXPECT_FALSE(WriteWithModesOn("before"));
  ASSERT_TRUE(SwitchModesOn(tty, traits));
  EXPECT_TRUE(ModesOn());
  EXPECT_TRUE(WriteWithModesOn("frame"));
  SwitchModesOff();
  EXPECT_FALSE(ModesOn());
  EXPECT_FALSE(WriteWithModesOn("after"));
  SwitchModesOff();  // a second time changes nothing

  EXPECT_EQ(Drain(terminal), "<alt><keypad>frame<plain><cursor></keypad></alt>");
  close(tty);
  close(terminal);
}

// Ctrl-Z typed while the program waits for a key, where nothing can stop it
// (a session without job control drops the stop): the handler has given the
// terminal the user's settings back, under which a read waits for a whole
// line. The input pump must not read until the modes are on again.
TEST(TerminalModesTest, NoReadWaitsOnTheUsersSettingsAfterADroppedStop) {
  int terminal = -1, tty = -1;
  ASSERT_EQ(openpty(&terminal, &tty, nullptr, nullptr, nullptr), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A session of its own whose parent is outside it: an orphaned process
    // group, for which the system drops a stop.
    if (setsid() < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) _exit(3);
    alarm(5);  // a read that waits ends the child here
    TerminalTraits traits;
    traits.known = true;
    if (!SwitchModesOn(tty, traits)) _exit(4);
    raise(SIGTSTP);  // taken off, the stop dropped, the modes left off
    if (ModesOn() || !ModesSuspended()) _exit(5);
    (void)!write(terminal, "x", 1);  // half a line under the user's settings
    usleep(50 * 1000);
    PumpWaitingInput(tty);
    char got[8];
    if (ReadWithModesOn(got, sizeof got) != 0) _exit(6);
    // With the modes on again the byte is there to read.
    if (!ResumeModes()) _exit(7);
    usleep(50 * 1000);
    if (ReadWithModesOn(got, sizeof got) != 1 || got[0] != 'x') _exit(8);
    SwitchModesOff();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the input pump waited for a line (killed by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  close(tty);
  close(terminal);
}

}  // namespace
}  // namespace host
