// SPDX-License-Identifier: MIT
#pragma once
// Start of the host PC: takes the process's arguments and environment before
// the viewer runs.

namespace host {

/// Answers `--help`, `-h`, `--version` and a command line whose first argument
/// is not the switch (and ends the program); otherwise records the arguments
/// (joined with single spaces as the argument text), makes argument 2 the
/// quote file's NAME and prepares the host services. A NAME the search finds
/// nowhere because a directory it looks in may not be searched is reported as
/// such (and ends the program with 0, as a missing file does). Touches no
/// terminal mode.
void StartHost(int argc, char** argv);

}  // namespace host
