// SPDX-License-Identifier: MIT
// qotview on DOS: the entry code (startup.S) calls DosMain with a fresh
// stack; the runtime starts, then the viewer runs and ends the program itself.
#include "platform/dos/dos_runtime.h"
#include "viewer/run_viewer.h"

extern "C" void DosMain() {
  dos::StartRuntime();
  qot::RunViewer();
}
