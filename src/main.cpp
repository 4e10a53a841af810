// qotview on a POSIX terminal: the host PC starts, then the viewer runs and
// ends the program itself.
#include "platform/host/host_entry.h"
#include "viewer/run_viewer.h"

int main(int argc, char** argv) {
  host::StartHost(argc, argv);
  qot::RunViewer();
}
