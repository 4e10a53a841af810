// SPDX-License-Identifier: MIT
// qotview on a POSIX terminal: `--print` prints a quote box and ends;
// otherwise the host PC starts, then the viewer runs and ends the program
// itself.
#include "platform/host/host_entry.h"
#include "print/print_command.h"
#include "viewer/run_viewer.h"

int main(int argc, char** argv) {
  if (qotprint::IsPrintCommand(argc, argv)) return qotprint::RunPrintCommand(argc, argv);
  host::StartHost(argc, argv);
  qot::RunViewer();
}
