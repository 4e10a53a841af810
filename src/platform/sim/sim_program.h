// SPDX-License-Identifier: MIT
#pragma once
// Test controls for the simulated program services: the argument text, the
// console and standard output records, and the end of the program.

#include <string>
#include <vector>

namespace sim {

/// Sets the command tail that platform::ArgumentText gives.
void SetArgumentText(const std::string& text);

/// A quote file named the way a platform with its own command line names it.
struct NamedQuoteFile {
  std::string fileName;   ///< the DOS name the file services are asked for
  std::string shownName;  ///< the name messages give; empty: no name given
};
/// Makes platform::QuoteFileFromCommandLine give `file`, as the terminal
/// host does; until then (and after ResetProgram) it gives false, as DOS does.
void SetQuoteFileFromCommandLine(const NamedQuoteFile& file);

/// Lines written with platform::ConsoleWriteLine, oldest first (bytes as written).
const std::vector<std::string>& ConsoleLines();
/// Bytes written with platform::WriteStdOutChar.
const std::string& StdOutBytes();
/// Whether StartConsole and InstallBreakHandlers ran.
bool ConsoleStarted();
bool BreakHandlersInstalled();

/// Forgets the console lines, the standard output bytes and the console's start.
void ResetConsole();
/// Forgets the argument text, the named quote file, the handlers, the console (ResetConsole) and
/// the event log.
void ResetProgram();

}  // namespace sim
