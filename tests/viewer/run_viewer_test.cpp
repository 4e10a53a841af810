// SPDX-License-Identifier: MIT
#include "viewer/run_viewer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "input/mouse.h"
#include "viewer/quote_file.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "viewer_fixture.h"
#include "windows/window_errors.h"
#include "windows/window_stack.h"

namespace {

using viewer_test::HeaderLine;
using viewer_test::QuoteFileText;
using viewer_test::RunViewerWith;
using viewer_test::Signature;
using viewer_test::StoredQuote;

// Runs the viewer as a whole, from the argument text to the exit code, on a simulated DOS machine.
// A test sets up disk, clock, screen or mouse first, then starts the run, and afterwards reads the
// console lines, the standard output, the recorded events and the viewer's globals. Messages about
// a missing or wrong file go to the console with exit code 0, while runtime errors go to standard
// output with their own code. This constant is defined ahead of the case tables because they copy
// it while they are being initialised.
const std::string ValidFile =
    QuoteFileText(HeaderLine("2"), {StoredQuote({"one"}), StoredQuote({"two"})});

class RunViewer : public viewer_test::SimTest {};

// Gives the function numbers of the recorded DOS calls in the order they were made; an empty list
// means the run never turned to DOS.
std::vector<std::uint32_t> DosFunctionsCalled() {
  std::vector<std::uint32_t> functions;
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::DosCall)) functions.push_back(e.a);
  return functions;
}

struct StartUpCase {
  const char* arguments;
  bool mouse;  ///< a mouse driver answers
};

// GoogleTest finds this overload through the namespace of its argument and uses it to name a
// failing case; without it the parameter would be printed as raw bytes.
void PrintTo(const StartUpCase& c, std::ostream* out) {
  *out << '"' << c.arguments << '"' << (c.mouse ? " with a mouse" : "");
}

// None of these has /ZQ as its whole first argument: it is absent, lacks the slash, is longer or
// shorter, or comes second.
const StartUpCase StartUpCases[] = {
    {"", false},          {"   ", true},         {"ZQ famous", false},   {"/ZQX famous", true},
    {"/Z famous", false}, {"famous /ZQ", false}, {"/ZQ- famous", false},
};

class RunViewerStartUp : public RunViewer, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(RunViewerStartUp, EndsWithoutTheSwitchSilentlyAfterTheStartUps) {
  const StartUpCase& c = GetParam();
  // The file is there and valid, so the silence checked below comes from the missing switch alone.
  sim::AddFile("FAMOUS.QOT", ValidFile);
  if (c.mouse) sim::InstallMouseDriver();
  // What a window stack left behind; its start-up sets them back.
  qot::StopOnWindowError = true;
  qot::LastWindowError = 7;
  qot::ShadowColour = 1;
  EXPECT_EQ(RunViewerWith(c.arguments), 0) << c.arguments;
  EXPECT_TRUE(sim::ConsoleLines().empty()) << c.arguments;
  EXPECT_TRUE(sim::StdOutBytes().empty()) << c.arguments;
  // Not even a search for the file is made.
  EXPECT_TRUE(DosFunctionsCalled().empty()) << c.arguments;
  // Keeps just the two kinds of event whose order matters.
  std::vector<sim::EventKind> startUps;
  for (const sim::Event& e : sim::Events())
    if (e.kind == sim::EventKind::BreakHandlersInstalled ||
        e.kind == sim::EventKind::ConsoleStarted)
      startUps.push_back(e.kind);
  EXPECT_EQ(startUps, (std::vector<sim::EventKind>{sim::EventKind::BreakHandlersInstalled,
                                                   sim::EventKind::ConsoleStarted}))
      << c.arguments << ": the break handlers come first";
  // Set after the key input's start-up, which makes it 1 with a mouse.
  EXPECT_EQ(qot::MouseColThreshold, 3) << c.arguments;
  EXPECT_FALSE(qot::StopOnWindowError) << c.arguments;
  EXPECT_EQ(qot::LastWindowError, 0) << c.arguments;
  EXPECT_EQ(qot::ShadowColour, 8) << c.arguments;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunViewerStartUp, ::testing::ValuesIn(StartUpCases));

// A run that ends with one console message. An empty `fileName` means that no file is put on the
// disk.
struct MissingFileCase {
  const char* what;
  const char* arguments;
  std::string fileName, content;
  const char* message;
};

void PrintTo(const MissingFileCase& c, std::ostream* out) { *out << c.what; }

// Messages name the file as typed, without directory and extension and with .QOT added:
// C:\DATA\Famous.TXT becomes Famous.QOT, and "C:" leaves just .QOT. The four signature bytes alone
// are not enough for a quote file. In the last case the literal is split after \x02, because a hex
// escape takes in every hex digit that follows and "1" would become part of it.
const MissingFileCase MissingFileCases[] = {
    {"no file argument", "/zq", "", "", "Please state Quote file to use"},
    {"no file argument, trailing blanks", "/ZQ \t ", "", "", "Please state Quote file to use"},
    {"no such file", "/ZQ C:\\DATA\\Famous.TXT", "OTHER.QOT", ValidFile,
     "I cannot find the file Famous.QOT"},
    {"only the .qot name is looked for", "/Zq famous.txt", "FAMOUS.TXT", ValidFile,
     "I cannot find the file famous.QOT"},
    {"name part only", "/ZQ C:", "X.QOT", ValidFile, "I cannot find the file .QOT"},
    {"file of 4 bytes", "/ZQ Tiny", "TINY.QOT", Signature,
     "The file Tiny.QOT is not a VELDRAN file."},
    {"empty file", "/ZQ e", "E.QOT", "", "The file e.QOT is not a VELDRAN file."},
    {"wrong first byte", "/ZQ w", "W.QOT", "\x04" + ValidFile.substr(1),
     "The file w.QOT is not a VELDRAN file."},
    {"wrong last signature byte", "/ZQ w", "W.QOT",
     "\x03Q\x9Cu\x02"
     "1",
     "The file w.QOT is not a VELDRAN file."},
};

class RunViewerMissingFile : public RunViewer,
                             public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(RunViewerMissingFile, WritesOneMessageForAMissingOrWrongFile) {
  const MissingFileCase& c = GetParam();
  if (!c.fileName.empty()) sim::AddFile(c.fileName, c.content);
  EXPECT_EQ(RunViewerWith(c.arguments), 0) << c.what;
  // Comparing the whole list also rules out a second message.
  EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{c.message}) << c.what;
  EXPECT_TRUE(sim::StdOutBytes().empty()) << c.what;
  // A file turned away for its signature has been opened, and must be closed again too.
  EXPECT_EQ(sim::OpenHandleCount(), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunViewerMissingFile, ::testing::ValuesIn(MissingFileCases));

// A run that gets as far as the box. `fileName` is the name on the disk, which the argument has to
// lead to.
struct ShownCase {
  const char* what;
  const char* arguments;
  std::string fileName;
  std::uint8_t attributes;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.what; }

// The argument is reduced to a DOS name before the search: directory and extension go, the rest
// ends at the first dot and at 8 characters, so "quotations" finds QUOTATIO.QOT. Neither letter
// case nor the file's attributes keep it from being found.
const ShownCase ShownCases[] = {
    {"plain file, switch in lower case", "/zq famous", "FAMOUS.QOT", sim::ArchiveAttribute},
    {"directory and extension dropped", "/ZQ C:\\DATA\\Famous.TXT", "famous.qot",
     sim::ArchiveAttribute},
    {"name cut to 8", "/ZQ quotations", "QUOTATIO.QOT", sim::ArchiveAttribute},
    {"name up to the first dot", "/ZQ my.quotes", "MY.QOT", sim::ArchiveAttribute},
    {"read-only file", "/ZQ famous", "FAMOUS.QOT", sim::ReadOnlyAttribute},
    {"hidden system file", "/ZQ famous", "FAMOUS.QOT", sim::HiddenAttribute | sim::SystemAttribute},
    {"further arguments ignored", "/ZQ famous more args", "FAMOUS.QOT", sim::ArchiveAttribute},
};

class RunViewerShown : public RunViewer, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(RunViewerShown, ShowsTheQuoteAndEndsWithZero) {
  const ShownCase& c = GetParam();
  sim::AddFile(c.fileName, ValidFile, c.attributes);
  EXPECT_EQ(RunViewerWith(c.arguments), 0) << c.what;
  EXPECT_TRUE(sim::ConsoleLines().empty()) << c.what;
  EXPECT_TRUE(sim::StdOutBytes().empty()) << c.what;
  EXPECT_EQ(qot::QuoteHeader.QuoteCount, 2) << c.what;
  // Both quotes have one line, so this holds whichever of them the clock picks.
  EXPECT_EQ(qot::LineCount, 1) << c.what;
  EXPECT_EQ(sim::OpenHandleCount(), 0) << c.what;
  EXPECT_EQ(sim::KeysScripted(), 0u) << c.what << ": the box waited for the key";
  // Function 3Dh opens a file, with the access mode in b. DOS refuses to open a read-only file for
  // writing, so a mode other than 0 would break the read-only case.
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::DosCall))
    if (e.a == 0x3D) {
      EXPECT_EQ(e.b, 0u) << c.what << ": every open is read-only";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunViewerShown, ::testing::ValuesIn(ShownCases));

// The directory passes the search by name, and it is the open that fails, with DOS error 5, access
// denied. That ends the run as a runtime error and not with a console message.
TEST_F(RunViewer, ADirectoryNamedLikeTheFileGivesError5) {
  sim::AddDirectory("X.QOT");
  EXPECT_EQ(RunViewerWith("/ZQ x"), 5);
  EXPECT_EQ(sim::StdOutBytes(), "Runtime error 005 at 0000:0121.\r\n");
  EXPECT_TRUE(sim::ConsoleLines().empty());
}

// With `console` null the run is expected to end in runtime error 2; otherwise it ends normally
// with that message.
struct WildcardCase {
  const char* arguments;
  int code;
  const char* console;
};

void PrintTo(const WildcardCase& c, std::ostream* out) { *out << c.arguments; }

const WildcardCase WildcardCases[] = {
    {"/ZQ *", 2, nullptr},
    {"/ZQ f?mous", 2, nullptr},
    {"/ZQ fam*", 2, nullptr},
    {"/ZQ *x", 2, nullptr},       // what follows the * counts for nothing
    {"/ZQ famous?", 2, nullptr},  // a ? also takes the padding after the name
    {"/ZQ z*", 0, "I cannot find the file z*.QOT"},
};

class RunViewerWildcard : public RunViewer, public ::testing::WithParamInterface<WildcardCase> {};

// The DOS search accepts wildcards but the open takes the name literally, so a pattern that
// matches FAMOUS.QOT still ends in error 2, file not found. A pattern without a match, such as z*,
// is reported like any missing file.
TEST_P(RunViewerWildcard, AWildcardNamePassesTheSearchButNotTheOpen) {
  const WildcardCase& c = GetParam();
  sim::AddFile("FAMOUS.QOT", ValidFile);
  EXPECT_EQ(RunViewerWith(c.arguments), c.code) << c.arguments;
  if (c.console) {
    EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{c.console}) << c.arguments;
  } else {
    EXPECT_EQ(sim::StdOutBytes(), "Runtime error 002 at 0000:0121.\r\n") << c.arguments;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunViewerWildcard, ::testing::ValuesIn(WildcardCases));

// The argument names the very directory that holds the file, yet the search is made in \WORK and
// fails.
TEST_F(RunViewer, FindsTheFileInTheCurrentDirectoryOnly) {
  sim::AddDirectory("\\DATA");
  sim::AddFile("\\DATA\\FAMOUS.QOT", ValidFile);
  sim::AddDirectory("\\WORK");
  sim::SetCurrentDirectory("\\WORK");
  EXPECT_EQ(RunViewerWith("/ZQ \\DATA\\famous"), 0);
  EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{"I cannot find the file famous.QOT"});
}

// The reverse case: \OTHER does not exist, but the file lies in the current directory and is
// shown.
TEST_F(RunViewer, TheDirectoryOfTheNameGivenIsDropped) {
  sim::AddDirectory("\\DATA");
  sim::AddFile("\\DATA\\FAMOUS.QOT", ValidFile);
  sim::SetCurrentDirectory("\\DATA");
  EXPECT_EQ(RunViewerWith("/ZQ C:\\OTHER\\famous"), 0);
  EXPECT_TRUE(sim::ConsoleLines().empty());
}

TEST_F(RunViewer, APlatformsOwnNameIsLookedUpAndShownAsItGivesThem) {
  // As the terminal host names a file: reached under a DOS name of its own,
  // named in the messages as the user wrote it.
  const struct {
    const char* what;
    const char* fileName;
    const char* shownName;
    std::string content;  // of the file under fileName; none when empty
    const char* message;  // nullptr: the quote is shown
  } cases[] = {
      {"shown", "WISDOM-O.QOT", "wisdom-of-ages.QOT", ValidFile, nullptr},
      {"missing", "MY QUOTE.QOT", "dir with spaces/My Quotes.qot", "",
       "I cannot find the file dir with spaces/My Quotes.qot"},
      {"not a quote file", "BAD.QOT", "/q/bad.qot", "just text",
       "The file /q/bad.qot is not a VELDRAN file."},
      {"no name", "", "", "", "Please state Quote file to use"},
  };
  for (const auto& c : cases) {
    // GoogleTest calls SetUp once for a test, so the loop calls it again to begin each case on a
    // fresh machine, without the file and the console lines of the case before.
    SetUp();
    if (!c.content.empty()) sim::AddFile(c.fileName, c.content);
    // Takes the place of the name in the argument text, which is why the run below needs only the
    // switch. An empty name is treated like a missing argument.
    sim::SetQuoteFileFromCommandLine({c.fileName, c.shownName});
    EXPECT_EQ(RunViewerWith("/ZQ argument-text-unused"), 0) << c.what;
    if (c.message) {
      EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{c.message}) << c.what;
    } else {
      EXPECT_TRUE(sim::ConsoleLines().empty()) << c.what;
      EXPECT_EQ(qot::QuoteHeader.QuoteCount, 2) << c.what;
    }
  }
}

TEST_F(RunViewer, TheHeaderIsNeverShownForANegativeCount) {
  sim::AddFile("NEG.QOT", QuoteFileText(HeaderLine("-1"), {StoredQuote({"a"})}));
  sim::SetTimeOfDay({12, 34, 56, 78});
  EXPECT_EQ(RunViewerWith("/ZQ neg"), 0);
  // The stored -1 is kept as an unsigned 16-bit count. At this time of day RandomBelow(65535)
  // gives 51414, hence quote 51415.
  EXPECT_EQ(qot::QuoteHeader.QuoteCount, 65535);
  EXPECT_EQ(qot::LineCount, 0);  // quote 51415 is past the end: empty
}

}  // namespace

namespace {

// Runs the viewer with `arguments` and no key typed; gives the exit code.
int RunViewerWithoutAKey(const std::string& arguments) {
  sim::SetArgumentText(arguments);
  try {
    qot::RunViewer();
  } catch (const sim::ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

struct ScreenCase {
  const char* what;
  std::uint8_t mode;
  sim::AdapterAnswer answer;
  // The video segment the box must be drawn in, the one that must stay untouched, and the cursor
  // shape expected at the end, start line in the high byte.
  std::uint16_t segment, other, shape;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.what; }

// Mode 7 is the monochrome text mode, with its screen memory at B000h; colour text lies at B800h.
// The shape differs as well: 0C0Dh on monochrome, 0607h on colour.
const ScreenCase ScreenCases[] = {
    {"colour VGA", 3, sim::AdapterAnswer::First, 0xB800, 0xB000, 0x0607},
    {"colour adapter with snow", 3, sim::AdapterAnswer::None, 0xB800, 0xB000, 0x0607},
    {"monochrome", 7, sim::AdapterAnswer::None, 0xB000, 0xB800, 0x0C0D},
};

class RunViewerScreen : public RunViewer, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RunViewerScreen, TheBoxGoesOnTheDetectedScreenWhichComesBackAfterIt) {
  const ScreenCase& c = GetParam();
  sim::AddFile("FAMOUS.QOT", ValidFile);
  sim::SetVideoMode(c.mode);
  sim::SetAdapterAnswer(c.answer);
  // Filled before the run and compared after it, so the viewer has to restore exactly what it
  // covered.
  sim::FillScreenPattern(c.segment, 3);
  const std::vector<std::uint8_t> before = sim::ScreenBytes(c.segment);
  EXPECT_EQ(RunViewerWith("/ZQ famous"), 0) << c.what;
  std::size_t onScreen = 0;
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::ScreenStore)) {
    EXPECT_NE(e.a, c.other) << c.what;
    // The visible page is 80 * 25 cells of two bytes, 4000 in all; stores beyond it are not
    // counted as drawing.
    if (e.a == c.segment && e.b < 4000) ++onScreen;
  }
  // Without this check a run that drew nothing would pass the comparison below.
  EXPECT_GT(onScreen, 0u) << c.what << ": the box was not drawn on the screen";
  EXPECT_EQ(sim::ScreenBytes(c.segment), before) << c.what;
  const sim::BiosCursor cursor = sim::GetBiosCursor();
  EXPECT_EQ(cursor.ch << 8 | cursor.cl, c.shape) << c.what << ": the display's own shape";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunViewerScreen, ::testing::ValuesIn(ScreenCases));

TEST_F(RunViewer, AClickAloneDismissesTheBoxWhenAMouseIsInstalled) {
  sim::AddFile("FAMOUS.QOT", ValidFile);
  sim::InstallMouseDriver();
  // The pointer does not move between the two readings, so the button alone has to end the wait.
  sim::QueueMouseReadings({{319, 103, 0}, {319, 103, 1}});
  EXPECT_EQ(RunViewerWithoutAKey("/ZQ famous"), 0);
  EXPECT_TRUE(sim::ConsoleLines().empty());
  EXPECT_EQ(qot::WindowDepth, 0);
}

// With no heap there is no room to keep what lies under the box, so the screen's contents after
// the run are not compared here. What counts is that the box is still drawn and the run ends
// without a message.
TEST_F(RunViewer, ABoxTheHeapCannotHoldIsDrawnAllTheSameAndTheRunEndsWithZero) {
  sim::AddFile("FAMOUS.QOT", ValidFile);
  sim::ResetMemory(0);
  EXPECT_EQ(RunViewerWith("/ZQ famous"), 0);
  // The streamed text is evaluated only when the check fails, and then the list has a first entry.
  EXPECT_TRUE(sim::ConsoleLines().empty()) << sim::ConsoleLines().front();
  EXPECT_FALSE(sim::EventsOf(sim::EventKind::ScreenStore).empty());
  EXPECT_EQ(sim::BlocksHeld(), 0u);
}

}  // namespace
