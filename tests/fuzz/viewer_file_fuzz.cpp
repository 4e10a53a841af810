// SPDX-License-Identifier: MIT
// The viewer's whole run on the simulated PC with the input as its quote
// file: `/ZQ FUZZ`, a mouse present, a key typed to dismiss the box; a file
// of odd size runs on a monochrome display, one of even size on a colour one.
// Every run ends with exit code 0 and leaves the screen, the cursor, the heap
// and the file handles as they were.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/key_reader.h"
#include "input/mouse.h"
#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"
#include "platform/sim/sim_video.h"
#include "screen/display.h"
#include "viewer/run_viewer.h"
#include "windows/cursor.h"
#include "windows/window_errors.h"
#include "windows/window_stack.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "viewer run: %s\n", what);
  std::abort();
}

// A fresh PC, and the program's own variables as a fresh load has them.
void ResetMachine() {
  sim::ResetProgram();
  sim::ResetDos();
  sim::ResetVideo();
  sim::ResetMemory();
  sim::ResetInput();
  qot::WindowDepth = 0;
  qot::VirtualScreenNo = 0;
  qot::StopOnWindowError = false;
  qot::MousePresent = false;
  qot::MouseRowThreshold = 0;
  qot::MouseColThreshold = 0;
  qot::SpecialKey = false;
  qot::ResetKeyReader();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetMachine();
  sim::AddFile("FUZZ.QOT", std::string(reinterpret_cast<const char*>(data), size));
  sim::InstallMouseDriver();
  const bool monochrome = size % 2 == 1;
  const std::uint16_t segment = monochrome ? 0xB000 : 0xB800;
  if (monochrome) sim::SetVideoMode(7);
  sim::FillScreenPattern(segment, 1);
  // The run ends with the display's usual cursor shape, so the test starts with it.
  const sim::BiosCursor cursor =
      monochrome ? sim::BiosCursor{12, 34, 12, 13} : sim::BiosCursor{12, 34, 6, 7};
  sim::SetBiosCursor(cursor);
  const std::vector<std::uint8_t> screen = sim::ScreenBytes(segment);
  sim::SetArgumentText("/ZQ fuzz");
  sim::QueueText("x");

  int code = -1;
  try {
    qot::RunViewer();
  } catch (const sim::ProgramExit& exit) {
    code = exit.code;
  }
  Require(code == 0, "the exit code is not 0");
  Require(sim::ScreenBytes(segment) == screen, "the screen is not as it was");
  Require(sim::GetBiosCursor() == cursor, "the cursor is not as it was");
  Require(qot::WindowDepth == 0, "a window is left open");
  Require(sim::BlocksHeld() == 0, "blocks are left on the heap");
  Require(sim::MemoryFaults().empty(), "the heap was misused");
  Require(sim::OpenHandleCount() == 0, "a file handle is left open");
  return 0;
}
