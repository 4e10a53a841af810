// SPDX-License-Identifier: MIT
// The program's own life on the host: the argument text and the end.
#include "platform/program.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "platform/host/host_program.h"
#include "platform/host/quote_search.h"
#include "platform/host/terminal_session.h"

namespace {

qot::ShortString<255> Arguments;

void LeaveTerminal() {
  host::ShowScreenBeforeExit();  // the last state of the screen reaches the terminal
  host::RestoreTerminal();
  std::fflush(nullptr);
}

}  // namespace

namespace host {

qot::ShortString<255> JoinArguments(int argc, const char* const* argv) {
  qot::ShortString<255> text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text.Append(' ');
    text.Append(std::string_view(argv[i]));
  }
  return text;
}

void SetArguments(int argc, const char* const* argv) { Arguments = JoinArguments(argc, argv); }

}  // namespace host

namespace platform {

qot::ShortString<255> ArgumentText() { return Arguments; }

// The shell has split the command line already: argument 2 is the NAME,
// whatever it holds, and the quote file search finds it.
bool QuoteFileFromCommandLine(qot::ShortString<12>& fileName, qot::ShortString<255>& shownName) {
  const std::optional<host::CommandLineQuote>& quote = host::CommandLineQuoteFile();
  if (!quote) return false;
  fileName = quote->dosName;
  shownName = quote->shown;
  return true;
}

void InstallBreakHandlers() { host::InstallSignalHandlers(); }

void Terminate(std::uint8_t exitCode) {
  LeaveTerminal();
  std::exit(exitCode);
}

// A shell learns that Ctrl-C ended the run only from a death by SIGINT:
// then a loop in an interactive shell stops, where an exit code would let
// it start the program again.
void EndOnBreak() {
  LeaveTerminal();
  host::DieOf(SIGINT);
}

}  // namespace platform
