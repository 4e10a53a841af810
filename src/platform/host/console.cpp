// SPDX-License-Identifier: MIT
// The console on the host is standard error, where a Unix program's
// diagnostics go: `2>file` keeps the lines, and on a terminal they show with
// every other program's. A quote or a file name may hold any byte; each goes
// out as its code page 437 glyph in the locale's character set, as the box's
// characters do (a line of text is written without the line-drawing set, so
// its lines are ASCII there), so nothing the user's data holds can act on the
// terminal as a control code: not even the bytes of UTF-8, which an 8-bit
// terminal takes for C1 controls. The full-screen session is ended before a
// line is written so that the line lands on the normal screen the user
// returns to.
#include "platform/console.h"

#include <unistd.h>

#include "platform/host/host_program.h"
#include "platform/host/terminal_characters.h"
#include "platform/host/terminal_session.h"
#include "platform/host/write_all.h"

namespace host {

std::string ConsoleLineBytes(std::string_view text, const TerminalCharacters& characters) {
  std::string bytes;
  for (const char c : text) bytes += characters.Of(static_cast<std::uint8_t>(c)).View();
  bytes += '\n';  // a Unix line: the terminal driver adds the carriage return
  return bytes;
}

}  // namespace host

namespace platform {

// The host's video mode and the console colour belong to the terminal's
// screen, and standard error is open from the start: nothing to do here.
void StartConsole() {}

void ConsoleWriteLine(std::string_view text) {
  host::RestoreTerminal();
  static const host::TerminalCharacters characters(host::HostCodeset(), host::TerminalStrings{});
  const std::string bytes = host::ConsoleLineBytes(text, characters);
  // Nowhere is left to report a failed message to.
  host::WriteAll(STDERR_FILENO, bytes.data(), bytes.size());
}

// The run-time error report is exact bytes, CR LF included, for whoever
// reads standard output; it is written unbuffered so nothing can be lost
// at the end of the run.
void WriteStdOutChar(std::uint8_t byte) {
  host::RestoreTerminal();
  const char character = static_cast<char>(byte);
  host::WriteAll(STDOUT_FILENO, &character, 1);
}

}  // namespace platform
