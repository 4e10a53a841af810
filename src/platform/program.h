#pragma once
// The program's own life: the command line, the first start-up step and the
// end with an exit code (DOS functions 4Ch and the prefix area's command tail).

#include <cstdint>

#include "short_string.h"

namespace platform {

/// The argument text as DOS hands it over: the command tail, at most 255
/// characters (the host joins its arguments with single spaces).
qot::ShortString<255> ArgumentText();

/// The first start-up step: installs the Ctrl-C and device-error handling.
/// From here on a Ctrl-C that the system reports ends the run with code 255.
void InstallBreakHandlers();

/// Ends the program with `exitCode` after closing the console and removing
/// the handlers. The simulator throws sim::ProgramExit instead of returning.
[[noreturn]] void Terminate(std::uint8_t exitCode);

}  // namespace platform
