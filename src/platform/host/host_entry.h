#pragma once
// Start of the host PC: takes the process's arguments and environment before
// the viewer runs.

namespace host {

/// Answers `--help` and `--version` (and ends the program); otherwise records
/// the arguments (joined with single spaces as the argument text) and prepares
/// the host services. Touches no terminal mode.
void StartHost(int argc, char** argv);

}  // namespace host
