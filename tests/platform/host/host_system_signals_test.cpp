// SPDX-License-Identifier: MIT
// How the program ends on the host: by signals, by Terminate and by the
// break key, each checked in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "platform/program.h"

namespace {

// A death by the signal itself, as a shell expects of a program that a
// signal ended: for the end requests as for the crashes.
TEST(SignalsDeathTest, EndAndCrashSignalsKillTheRunWithThemselves) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signalNumber :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(signalNumber);
    EXPECT_EXIT(
        {
          rlimit noCore = {};
          ::setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT's and the crashes' own end
          // A test runner started in the background has SIGINT ignored,
          // which the handlers would rightly keep.
          ::signal(signalNumber, SIG_DFL);
          platform::InstallBreakHandlers();
          ::raise(signalNumber);
          std::_Exit(1);
        },
        testing::KilledBySignal(signalNumber), "");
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

TEST(SignalsDeathTest, TerminateEndsWithTheCodeAndFlushes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::fputs("buffered", stderr);
        platform::Terminate(5);
      },
      testing::ExitedWithCode(5), "buffered");
}

// The break key's end is a death by SIGINT even where SIGINT was ignored
// from the start: Ctrl-C reached the program as a key, not as a signal.
TEST(SignalsDeathTest, TheBreakKeyEndsByADeathBySigint) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ::signal(SIGINT, SIG_IGN);
        platform::InstallBreakHandlers();
        std::fputs("^C", stderr);
        platform::EndOnBreak();
      },
      testing::KilledBySignal(SIGINT), "\\^C");
}

}  // namespace
