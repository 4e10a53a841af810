// The host PC's start: `--help` and `--version` are answered here; any other
// command line becomes the DOS argument text. Nothing here touches the
// terminal; the screen is set up only when it must first be shown.
#include "platform/host/host_entry.h"

#include "platform/host/host_program.h"
#include "platform/host/information_options.h"

namespace host {

void StartHost(int argc, char** argv) {
  AnswerInformationOption(argc, argv);
  SetArguments(argc, argv);
}

}  // namespace host
