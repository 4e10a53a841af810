// SPDX-License-Identifier: MIT
// The runtime set-up on DOS that a hosted compiler's start files would do,
// and the end of the program on a Ctrl-C that DOS reports.
#include "platform/dos/dos_runtime.h"
#include "platform/program.h"

extern "C" {
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];

// Static objects with destructors register them here; the program always
// ends through DOS function 4Ch, so none would ever run.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void DosCtrlCExit() { platform::EndOnBreak(); }
}

namespace dos {

void StartRuntime() {
  CaptureCommandTail();
  StartHeap();
  for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
}

}  // namespace dos
