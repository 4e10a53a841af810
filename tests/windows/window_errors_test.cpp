// SPDX-License-Identifier: MIT
// Window error codes, and the fatal report when the stop switch is on.
#include "windows/window_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "window_fixture.h"

namespace qot {
namespace {

using WindowErrors = testing::WindowScreen;

// Follows an error code from the report to its effects. ReportWindowError stores the code in
// LastWindowError whether StopOnWindowError is set or not; when it is set, the report also prints
// a line, waits and ends the program, which the simulated PC turns into a ProgramExit exception
// that a test can catch. The later tests get there through OpenWindow and check what a refused
// window leaves behind on the screen, the stack and the heap.
TEST_F(WindowErrors, WithTheSwitchOffAReportIsOnlyRecorded) {
  ReportWindowError(2);
  EXPECT_EQ(LastWindowError, 2);
  EXPECT_TRUE(sim::ConsoleLines().empty());
  EXPECT_TRUE(sim::Events().empty());
}

TEST_F(WindowErrors, WithTheSwitchOnAReportPrintsWaitsAndEndsWithCode11) {
  struct Case {
    std::uint8_t code;
    std::string line;
  };
  const std::string head = "Fatal Error (Window -- ";
  // Codes 1 to 13 have texts of their own, with 12 worded as unknown. Codes 0, 14 and 200 lie
  // outside that range and share the fallback text.
  const Case cases[] = {
      {2, head + "Max Windows Exceeded"},
      {3, head + "Insufficient memory to create screen"},
      {0, head + "?) -- Utterly confused"},
      {200, head + "?) -- Utterly confused"},
      {14, head + "?) -- Utterly confused"},
      {12, head + "Unknown window error"},
      {13, head + "Can only save 25 screen lines - check CONST SavedLines"},
      {1, head + "Max screens exceeded"},
      {4, head + "Screen not saved cannot activate."},
      {5, head + "Screen has not been created - cannot activate"},
      {6, head + "Screen has not been created - cannot dispose"},
      {7, head + "Screen has not been created - cannot restore"},
      {8, head + "Screen does not exist cannot clear"},
      {9, head + "Insufficient memory for Screen Copy/Move"},
      {10, head + "Visible screen must be active for Window operations"},
      {11, head + "Visible screen must be active for Message operations"},
  };
  for (const Case& c : cases) {
    // The checks below expect exactly one console line and three events, so those of the previous
    // code must be gone first.
    sim::ResetProgram();
    StopOnWindowError = true;
    try {
      // Must leave by the exception; if it returns, the next line records a failure.
      ReportWindowError(c.code);
      ADD_FAILURE() << "code " << +c.code << " returned";
    } catch (const sim::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 11);
    }
    EXPECT_EQ(LastWindowError, c.code);
    EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{c.line});
    std::vector<sim::EventKind> kinds;
    for (const sim::Event& e : sim::Events()) kinds.push_back(e.kind);
    // The order matters: the message has to be on the screen before the wait that gives time to
    // read it.
    EXPECT_EQ(kinds, (std::vector<sim::EventKind>{sim::EventKind::ConsoleLine,
                                                  sim::EventKind::WaitMilliseconds,
                                                  sim::EventKind::Terminate}));
    EXPECT_EQ(sim::EventsOf(sim::EventKind::WaitMilliseconds).at(0).a, 5000u);
  }
  // The head has 23 characters, so these texts add 20 and 22.
  EXPECT_EQ((head + "Max Windows Exceeded").size(), 43u);
  EXPECT_EQ((head + "?) -- Utterly confused").size(), 45u);
}

TEST_F(WindowErrors, EveryMessageFitsOnOneLine) {
  // The counter is an int because a byte could never exceed 255 and the loop would not end. The 23
  // is the length of the printed head, which leaves 54 characters for a message.
  for (int code = 0; code <= 255; ++code)
    EXPECT_LE(23 + WindowErrorMessage(static_cast<std::uint8_t>(code)).size(), 77u) << code;
}

TEST_F(WindowErrors, AnEleventhWindowStopsTheProgramBeforeItsFrameWhenTheSwitchIsOn) {
  for (int i = 0; i < 10; ++i) OpenWindow(1, 1, 10, 5, 7, 0, FrameSingle);
  // Taken after the ten windows are drawn. The exit must come before the eleventh draws anything,
  // whereas with the switch off a refused window is still drawn.
  const auto screen = Screen();
  StopOnWindowError = true;
  EXPECT_THROW(OpenWindow(40, 10, 60, 20, 15, 1, FrameDouble), sim::ProgramExit);
  EXPECT_EQ(Screen(), screen);
  EXPECT_EQ(WindowDepth, 10);
  EXPECT_EQ(sim::ConsoleLines().back(), "Fatal Error (Window -- Max Windows Exceeded");
}

TEST_F(WindowErrors, ShortMemoryStopsTheProgramWhenTheSwitchIsOn) {
  StopOnWindowError = true;
  sim::SetFreeMemory(40);  // a record fits, the saved cells do not
  // The window needs 21 x 11 x 2 = 462 bytes for its cells.
  EXPECT_THROW(OpenWindow(40, 10, 60, 20, 15, 1, FrameDouble), sim::ProgramExit);
  EXPECT_EQ(WindowDepth, 0);
  // The record was already allocated when the cells failed to fit, so it has to be released before
  // the report ends the program.
  EXPECT_EQ(sim::BlocksHeld(), 0u);
  EXPECT_TRUE(Changed().empty());
  EXPECT_EQ(sim::ConsoleLines().back(),
            "Fatal Error (Window -- Insufficient memory to create screen");
}

TEST_F(WindowErrors, AVirtualScreenRefusalIsNeverPrintedEvenWithTheSwitchOn) {
  OpenWindow(40, 15, 60, 20, 7, 0, FrameSingle);  // open, so the refused close has one to take
  const auto screen = Screen();
  const std::uint32_t held = sim::BytesHeld();
  // Drops the events of the first window, so the empty list checked at the end speaks for the two
  // refused calls alone.
  sim::ClearEvents();
  StopOnWindowError = true;
  VirtualScreenNo = 1;
  OpenWindow(10, 5, 30, 12, 15, 1, FrameDouble);
  EXPECT_EQ(LastWindowError, 10);
  CloseWindow();
  // A close that goes through sets the error to 0, so the 10 shows that this one was refused as
  // well.
  EXPECT_EQ(LastWindowError, 10);
  EXPECT_EQ(WindowDepth, 1);
  EXPECT_EQ(sim::BytesHeld(), held) << "the refused close freed memory";
  EXPECT_TRUE(sim::ConsoleLines().empty());
  EXPECT_TRUE(sim::Events().empty()) << "the refused calls saved, restored or asked the BIOS";
  EXPECT_EQ(Screen(), screen);
}

}  // namespace
}  // namespace qot
