// SPDX-License-Identifier: MIT
#include "viewer/io_error_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "viewer_fixture.h"

namespace {

using sim::DosFunction;
using viewer_test::HeaderLine;
using viewer_test::QuoteFileText;
using viewer_test::RunViewerWith;
using viewer_test::StoredQuote;

class IoErrorReport : public viewer_test::SimTest {};

// The report ends the program, which the simulation turns into a ProgramExit exception; code stays
// -1 if that never comes.
TEST_F(IoErrorReport, WritesTheLineByCharactersAndEndsWithTheNumber) {
  int code = -1;
  try {
    qot::IoErrorReport(152, {0xABCD, 0x00F1});
  } catch (const sim::ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 152);
  EXPECT_EQ(sim::StdOutBytes(), "Runtime error 152 at ABCD:00F1.\r\n");
  // One event for each byte shows that the line went out a character at a time, not as one block.
  EXPECT_EQ(sim::EventsOf(sim::EventKind::StdOutChar).size(), sim::StdOutBytes().size());
  EXPECT_TRUE(sim::ConsoleLines().empty());
}

// One failing call and what the run must then give. The number in the line and the exit code are
// the same: a DOS error keeps its number, while the device errors used here come out 150 higher,
// so 2 gives 152 and 11 gives 161. A read that succeeds but delivers too little gives 100.
struct FailureCase {
  const char* what;
  // Kept as a function because the table is built before any test runs; the failure must be armed
  // inside the test that expects it.
  std::function<void()> inject;
  const char* line;
  int code;
};

// GoogleTest finds this by its name and shows the case by its description instead of dumping its
// bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

// The calls of a run on a valid file, in order: find first; open, three seeks,
// read, close (signature); open, read (header); close, open, read (reopen and
// header); reads while the 40,000-byte quote is passed; close.
const FailureCase FailureCases[] = {
    {"signature open", [] { sim::FailCall(DosFunction::Open, 1, 4); },
     "Runtime error 004 at 0000:0121.\r\n", 4},
    {"size: where am I", [] { sim::FailCall(DosFunction::Seek, 1, 6); },
     "Runtime error 006 at 0000:013C.\r\n", 6},
    {"size: seek to end", [] { sim::FailCall(DosFunction::Seek, 2, 25); },
     "Runtime error 025 at 0000:0157.\r\n", 25},
    {"size: seek back", [] { sim::FailWithDeviceError(DosFunction::Seek, 3, 2); },
     "Runtime error 152 at 0000:0172.\r\n", 152},
    {"signature read", [] { sim::FailWithDeviceError(DosFunction::Read, 1, 11); },
     "Runtime error 161 at 0000:0198.\r\n", 161},
    {"signature read short", [] { sim::ShortenRead(1, 3); }, "Runtime error 100 at 0000:0198.\r\n",
     100},
    {"signature close", [] { sim::FailCall(DosFunction::Close, 1, 6); },
     "Runtime error 006 at 0000:01B3.\r\n", 6},
    {"text open", [] { sim::FailCall(DosFunction::Open, 2, 4); },
     "Runtime error 004 at 0000:0255.\r\n", 4},
    {"header read", [] { sim::FailWithDeviceError(DosFunction::Read, 2, 2); },
     "Runtime error 152 at 0000:0270.\r\n", 152},
    {"reopen: close", [] { sim::FailCall(DosFunction::Close, 2, 6); },
     "Runtime error 006 at 0000:0314.\r\n", 6},
    {"reopen: open", [] { sim::FailCall(DosFunction::Open, 3, 5); },
     "Runtime error 005 at 0000:032F.\r\n", 5},
    {"header read again", [] { sim::FailWithDeviceError(DosFunction::Read, 3, 12); },
     "Runtime error 162 at 0000:034A.\r\n", 162},
    {"quote read", [] { sim::FailWithDeviceError(DosFunction::Read, 4, 2); },
     "Runtime error 152 at 0000:0371.\r\n", 152},
    {"final close", [] { sim::FailCall(DosFunction::Close, 3, 6); },
     "Runtime error 006 at 0000:0398.\r\n", 6},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IoErrorAtEachCall : public IoErrorReport,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(IoErrorAtEachCall, StopsTheRunAtTheFailedFileOperation) {
  const FailureCase& c = GetParam();
  // The quote is this long so that the header read does not take in the whole file and a fourth
  // read, the one "quote read" fails, takes place.
  sim::AddFile("Q.QOT", QuoteFileText(HeaderLine("1"), {StoredQuote({std::string(40000, 'q')})}));
  c.inject();
  EXPECT_EQ(RunViewerWith("/ZQ q"), c.code);
  EXPECT_EQ(sim::StdOutBytes(), c.line);
  EXPECT_TRUE(sim::ConsoleLines().empty());
  // This holds for the final close too: all file work is over before anything is drawn.
  EXPECT_TRUE(sim::EventsOf(sim::EventKind::ScreenStore).empty()) << "no box drawn";
}

INSTANTIATE_TEST_SUITE_P(Calls, IoErrorAtEachCall, ::testing::ValuesIn(FailureCases));

// The file exists, yet a device error in the search ends as an ordinary message and exit code 0,
// where the same error 2 in a read stops the run with 152. The message shows the name as typed,
// with the extension added.
TEST_F(IoErrorReport, AFailedSearchOnlyMeansNotFound) {
  sim::AddFile("Q.QOT", QuoteFileText(HeaderLine("1"), {StoredQuote({"a"})}));
  sim::FailWithDeviceError(DosFunction::FindFirst, 1, 2);
  EXPECT_EQ(RunViewerWith("/ZQ q"), 0);
  EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{"I cannot find the file q.QOT"});
  EXPECT_TRUE(sim::StdOutBytes().empty());
}

}  // namespace
