// How the program ends on the host: the exit codes of signals and of
// Terminate, each checked in a child process.
#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "platform/program.h"

namespace {

struct EndCase {
  int signalNumber;
  int exitCode;
};

TEST(SignalsDeathTest, EndSignalsExitWithTheirCodes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<EndCase> cases = {{SIGINT, 255}, {SIGTERM, 143}, {SIGHUP, 129}, {SIGQUIT, 131}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.signalNumber);
    EXPECT_EXIT(
        {
          // A test runner started in the background has SIGINT ignored,
          // which the handlers would rightly keep.
          ::signal(c.signalNumber, SIG_DFL);
          platform::InstallBreakHandlers();
          ::raise(c.signalNumber);
          std::_Exit(1);
        },
        testing::ExitedWithCode(c.exitCode), "");
  }
}

TEST(SignalsDeathTest, AnIgnoredBreakStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::signal(SIGINT, SIG_IGN);
        platform::InstallBreakHandlers();
        ::raise(SIGINT);
        std::_Exit(7);
      },
      testing::ExitedWithCode(7), "");
}

TEST(SignalsDeathTest, CrashSignalsDieOfTheSameSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(signalNumber);
    EXPECT_EXIT(
        {
          platform::InstallBreakHandlers();
          ::raise(signalNumber);
          std::_Exit(1);
        },
        testing::KilledBySignal(signalNumber), "");
  }
}

TEST(SignalsDeathTest, TerminateEndsWithTheCodeAndFlushes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::fputs("buffered", stderr);
        platform::Terminate(5);
      },
      testing::ExitedWithCode(5), "buffered");
}

}  // namespace
