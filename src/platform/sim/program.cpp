// The simulated program services: the command tail, the break handlers and
// the end of the program, which throws so a test can catch it.
#include "platform/program.h"

#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"

namespace sim {
namespace {
struct ProgramState {
  std::string argumentText;
  bool handlersInstalled = false;
};
ProgramState& State() {
  static ProgramState state;
  return state;
}
}  // namespace

void SetArgumentText(const std::string& text) { State().argumentText = text; }
bool BreakHandlersInstalled() { return State().handlersInstalled; }
void ResetProgram() {
  State() = ProgramState{};
  ResetConsole();
  ClearEvents();
}

}  // namespace sim

namespace platform {

qot::ShortString<255> ArgumentText() { return qot::ShortString<255>(sim::State().argumentText); }

void InstallBreakHandlers() {
  sim::State().handlersInstalled = true;
  sim::Record({sim::EventKind::BreakHandlersInstalled});
}

void Terminate(std::uint8_t exitCode) {
  sim::Record({sim::EventKind::Terminate, 0, 0, exitCode});
  throw sim::ProgramExit{exitCode};
}

void EndOnBreak() { Terminate(BreakExitCode); }

}  // namespace platform
