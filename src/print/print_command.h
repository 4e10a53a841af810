// SPDX-License-Identifier: MIT
#pragma once
// `qotview --print`: the host program's filter mode, which prints a quote box
// to standard output instead of showing it on the PC screen.

namespace qotprint {

/// True when argv[1] is `--print`.
bool IsPrintCommand(int argc, const char* const* argv);

/// Runs `qotview --print [--quote N | --daily] [--width=W] [--color=WHEN]
/// NAME...` (argv[1] being `--print`) and gives the exit code: 0 printed
/// (or the usage, for `--help` among the options), 1 a file could not be used
/// (one line each on standard error; the quote still comes from the files
/// that could, if any) or the output not written, 2 a usage error.
int RunPrintCommand(int argc, const char* const* argv);

}  // namespace qotprint
