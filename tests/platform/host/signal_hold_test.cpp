// SPDX-License-Identifier: MIT
// Which signals each hold keeps back: a stop never cuts a frame, an end
// request always may, and every hold gives the mask back as it found it.
#include "platform/host/signal_hold.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <initializer_list>
#include <string>

namespace host {
namespace {

struct HoldCase {
  const char* name;
  HeldSignals held;
  std::initializer_list<int> heldSignals;
};

constexpr int Handled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

std::string Blocked() {
  sigset_t now;
  sigprocmask(SIG_BLOCK, nullptr, &now);
  std::string names;
  for (const int signal : Handled)
    if (sigismember(&now, signal) == 1) names += std::string(sigabbrev_np(signal)) + " ";
  return names;
}

std::string Names(std::initializer_list<int> signals) {
  std::string names;
  for (const int signal : Handled)
    for (const int held : signals)
      if (held == signal) names += std::string(sigabbrev_np(signal)) + " ";
  return names;
}

// Starts with none of the handled signals held, whatever the test runner's
// own mask.
class SignalHoldTest : public testing::Test {
 protected:
  void SetUp() override {
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : Handled) sigaddset(&handled, signal);
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
  }
};

TEST_F(SignalHoldTest, EachHoldKeepsBackItsSignalsAndGivesTheMaskBack) {
  const HoldCase cases[] = {
      {"mode change",
       HeldSignals::ModeChange,
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}},
      {"frame or read", HeldSignals::FrameOrRead, {SIGTSTP}},
      {"notes", HeldSignals::Notes, {SIGTSTP, SIGCONT, SIGWINCH}},
      {"end requests", HeldSignals::EndRequests, {SIGINT, SIGTERM, SIGHUP, SIGQUIT}},
  };
  ASSERT_EQ(Blocked(), "");
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const SignalHold hold(c.held);
      EXPECT_EQ(Blocked(), Names(c.heldSignals));
      EXPECT_EQ(sigismember(&hold.Unheld(), SIGTSTP), 0);
    }
    EXPECT_EQ(Blocked(), "");
  }
}

TEST_F(SignalHoldTest, HoldsNestAndAnInnerOneLeavesTheOuterInPlace) {
  {
    const SignalHold outer(HeldSignals::EndRequests);
    {
      const SignalHold inner(HeldSignals::FrameOrRead);
      EXPECT_EQ(Blocked(), "INT TERM HUP QUIT TSTP ");
      EXPECT_EQ(sigismember(&inner.Unheld(), SIGTERM), 1);
    }
    EXPECT_EQ(Blocked(), "INT TERM HUP QUIT ");
  }
  EXPECT_EQ(Blocked(), "");
}

// A signal that came while held arrives when the hold ends.
TEST_F(SignalHoldTest, AHeldSignalArrivesWhenTheHoldEnds) {
  static volatile sig_atomic_t arrived = 0;
  struct sigaction note {};
  struct sigaction old {};
  note.sa_handler = [](int) { arrived = 1; };
  sigemptyset(&note.sa_mask);
  ASSERT_EQ(sigaction(SIGWINCH, &note, &old), 0);
  {
    const SignalHold hold(HeldSignals::Notes);
    raise(SIGWINCH);
    EXPECT_EQ(arrived, 0);
  }
  EXPECT_EQ(arrived, 1);
  sigaction(SIGWINCH, &old, nullptr);
}

}  // namespace
}  // namespace host
