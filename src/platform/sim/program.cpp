// The simulated program services: the command tail, the console, standard
// output and the end of the program, which throws so a test can catch it.
#include "platform/program.h"

#include "platform/console.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"

namespace sim {
namespace {
struct ProgramState {
  std::string argumentText;
  std::vector<std::string> consoleLines;
  std::string stdOut;
  bool consoleStarted = false;
  bool handlersInstalled = false;
  std::optional<int> exitCode;
};
ProgramState& State() {
  static ProgramState state;
  return state;
}
}  // namespace

void SetArgumentText(const std::string& text) { State().argumentText = text; }
const std::vector<std::string>& ConsoleLines() { return State().consoleLines; }
const std::string& StdOutBytes() { return State().stdOut; }
bool ConsoleStarted() { return State().consoleStarted; }
bool BreakHandlersInstalled() { return State().handlersInstalled; }
std::optional<int> ExitCode() { return State().exitCode; }
void ResetProgram() {
  State() = ProgramState{};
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
  sim::State().exitCode = exitCode;
  sim::Record({sim::EventKind::Terminate, 0, 0, exitCode});
  throw sim::ProgramExit{exitCode};
}

void StartConsole() {
  sim::State().consoleStarted = true;
  sim::Record({sim::EventKind::ConsoleStarted});
}

void ConsoleWriteLine(std::string_view text) {
  sim::State().consoleLines.emplace_back(text);
  sim::Record({sim::EventKind::ConsoleLine});
}

void WriteStdOutChar(std::uint8_t byte) {
  sim::State().stdOut.push_back(static_cast<char>(byte));
  sim::Record({sim::EventKind::StdOutChar, 0, 0, byte});
}

}  // namespace platform
