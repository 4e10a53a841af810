// The output gate of the terminal session, on a pseudo-terminal: bytes reach
// the terminal only between the modes going on and going off.
#include "platform/host/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>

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

}  // namespace
}  // namespace host
