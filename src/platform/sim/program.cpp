// SPDX-License-Identifier: MIT
// The simulated program services: the command tail, the break handlers and
// the end of the program, which throws so a test can catch it.
#include "platform/program.h"

#include <optional>

#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"

namespace sim {
namespace {
struct ProgramState {
  std::string argumentText;
  std::optional<NamedQuoteFile> quoteFile;
  bool handlersInstalled = false;
};
ProgramState& State() {
  static ProgramState state;
  return state;
}
}  // namespace

void SetArgumentText(const std::string& text) { State().argumentText = text; }
void SetQuoteFileFromCommandLine(const NamedQuoteFile& file) { State().quoteFile = file; }
bool BreakHandlersInstalled() { return State().handlersInstalled; }
void ResetProgram() {
  State() = ProgramState{};
  ResetConsole();
  ClearEvents();
}

}  // namespace sim

namespace platform {

qot::ShortString<255> ArgumentText() { return qot::ShortString<255>(sim::State().argumentText); }

bool QuoteFileFromCommandLine(qot::ShortString<12>& fileName, qot::ShortString<255>& shownName) {
  const std::optional<sim::NamedQuoteFile>& file = sim::State().quoteFile;
  if (!file) return false;
  fileName = file->fileName;
  shownName = file->shownName;
  return true;
}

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
