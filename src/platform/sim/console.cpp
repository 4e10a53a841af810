// SPDX-License-Identifier: MIT
// The simulated console and standard output: every line and byte is kept
// for a test to read back.
#include "platform/console.h"

#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"

namespace sim {
namespace {
struct ConsoleState {
  std::vector<std::string> lines;
  std::string stdOut;
  bool started = false;
};
ConsoleState& State() {
  static ConsoleState state;
  return state;
}
}  // namespace

const std::vector<std::string>& ConsoleLines() { return State().lines; }
const std::string& StdOutBytes() { return State().stdOut; }
bool ConsoleStarted() { return State().started; }
void ResetConsole() { State() = ConsoleState{}; }

}  // namespace sim

namespace platform {

void StartConsole() {
  sim::State().started = true;
  sim::Record({sim::EventKind::ConsoleStarted});
}

void ConsoleWriteLine(std::string_view text) {
  sim::State().lines.emplace_back(text);
  sim::Record({sim::EventKind::ConsoleLine});
}

void WriteStdOutChar(std::uint8_t byte) {
  sim::State().stdOut.push_back(static_cast<char>(byte));
  sim::Record({sim::EventKind::StdOutChar, 0, 0, byte});
}

}  // namespace platform
