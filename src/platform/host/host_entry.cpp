// The host PC's start: the process's arguments become the DOS argument text.
// Nothing here touches the terminal; the screen is set up only when it must
// first be shown.
#include "platform/host/host_entry.h"

#include "platform/host/host_program.h"

namespace host {

void StartHost(int argc, char** argv) { SetArguments(argc, argv); }

}  // namespace host
