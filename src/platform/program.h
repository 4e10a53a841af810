// SPDX-License-Identifier: MIT
#pragma once
// The program's own life: the command line, the first start-up step and the
// end with an exit code (DOS functions 4Ch and the prefix area's command tail).

#include <cstdint>

#include "short_string.h"

namespace platform {

/// The argument text as DOS hands it over: the command tail, at most 255
/// characters (the host joins its arguments with single spaces).
qot::ShortString<255> ArgumentText();

/// Where the platform's own command line names the quote file in full (the
/// terminal host: argument 2 whole, spaces, directories and long names
/// included): true, with `fileName` the DOS name the platform's file
/// services reach that file by and `shownName` the name messages give it
/// (empty when there is no argument 2). False where the name part of
/// argument 2 names the file, as under DOS; both are left unchanged then.
bool QuoteFileFromCommandLine(qot::ShortString<12>& fileName, qot::ShortString<255>& shownName);

/// The exit code of a run that the break key (Ctrl-C) ends, as DOS gives it.
inline constexpr std::uint8_t BreakExitCode = 255;

/// The first start-up step: installs the Ctrl-C and device-error handling.
/// From here on a Ctrl-C that the system reports ends the run as EndOnBreak
/// does.
void InstallBreakHandlers();

/// Ends the program with `exitCode` after closing the console and removing
/// the handlers. The simulator throws sim::ProgramExit instead of returning.
[[noreturn]] void Terminate(std::uint8_t exitCode);

/// Ends the program as the break key does: Terminate(BreakExitCode) on DOS
/// and the simulated PC; on the terminal host, after the terminal is put
/// back, a death by SIGINT, as a Unix program that Ctrl-C ends dies.
[[noreturn]] void EndOnBreak();

}  // namespace platform
