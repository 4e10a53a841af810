// SPDX-License-Identifier: MIT
// The host PC's start: `--help`, `--version` and a command line without the
// switch are answered here; any other becomes the DOS argument text, and its
// second argument, whole, the quote file's NAME. Nothing here touches the
// terminal; the screen is set up only when it must first be shown.
#include "platform/host/host_entry.h"

#include "platform/host/host_program.h"
#include "platform/host/information_options.h"
#include "platform/host/quote_search.h"

namespace host {

void StartHost(int argc, char** argv) {
  AnswerInformationOption(argc, argv);
  HintWithoutSwitch(argc, argv);
  SetArguments(argc, argv);
  SetCommandLineQuoteFile(argc > 2 ? argv[2] : "");
}

}  // namespace host
