// The program's C++ entry on DOS: the runtime set-up a hosted compiler's
// start files would do, then the viewer, which ends the program itself.
#include "platform/dos/dos_runtime.h"
#include "platform/program.h"
#include "viewer/run_viewer.h"

extern "C" {
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];

// Static objects with destructors register them here; the program always
// ends through DOS function 4Ch, so none would ever run.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void DosMain() {
  dos::CaptureCommandTail();
  dos::StartHeap();
  for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
  qot::RunViewer();
}

void DosCtrlCExit() { platform::Terminate(255); }
}
