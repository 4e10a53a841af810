// SPDX-License-Identifier: MIT
// The host PC's start: `--help`, `--version` and a command line without the
// switch are answered here; any other becomes the DOS argument text, and its
// second argument, whole, the quote file's NAME. Nothing here touches the
// terminal; the screen is set up only when it must first be shown.
#include "platform/host/host_entry.h"

#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/program.h"

#include "platform/host/host_program.h"
#include "platform/host/information_options.h"
#include "platform/host/quote_search.h"

namespace host {
namespace {

// A quote file the search could not reach for want of permission is named as
// such: the DOS program's "I cannot find the file" would send the user
// looking for a file that may well be there. Ends as that message does.
void SayWhenSearchDenied() {
  const std::optional<CommandLineQuote>& quote = CommandLineQuoteFile();
  if (!quote || quote->name.empty() || LocatedCommandLineQuoteFile(true)) return;
  const std::optional<std::string> denied = UnsearchableDirectory(quote->name);
  if (!denied) return;
  platform::ConsoleWriteLine("Permission denied: I cannot search " + ConsoleSpelling(*denied) +
                             " for the file " + quote->shown);
  platform::Terminate(0);
}

}  // namespace

void StartHost(int argc, char** argv) {
  AnswerInformationOption(argc, argv);
  HintWithoutSwitch(argc, argv);
  SetArguments(argc, argv);
  SetCommandLineQuoteFile(argc > 2 ? argv[2] : "");
  SayWhenSearchDenied();
}

}  // namespace host
