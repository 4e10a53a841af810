// The console on the host: the controlling terminal, written as plain lines
// on its normal screen (standard error when there is no terminal). A quote or
// a file name may hold any byte; each goes out as its code page 437 glyph, so
// nothing the user's data holds can act on the terminal as a control code.
// The full-screen session is ended before a line is written so that the line
// lands on the normal screen the user returns to.
#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include "codepage/cp437.h"
#include "platform/host/host_program.h"
#include "platform/host/terminal_session.h"
#include "platform/host/write_all.h"

namespace {

int ConsoleDescriptor = -1;
bool ConsoleOwnsDescriptor = false;

}  // namespace

namespace host {

std::string ConsoleLineBytes(std::string_view text) {
  std::string bytes = codepage::Cp437ToUtf8(text);
  bytes += "\r\n";
  return bytes;
}

void CloseConsole() {
  if (ConsoleOwnsDescriptor) ::close(ConsoleDescriptor);
  ConsoleDescriptor = -1;
  ConsoleOwnsDescriptor = false;
}

}  // namespace host

namespace platform {

// The host's video mode and the console colour belong to the terminal's
// screen; here the console only finds its device.
void StartConsole() {
  if (ConsoleDescriptor >= 0) return;
  ConsoleDescriptor = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  ConsoleOwnsDescriptor = ConsoleDescriptor >= 0;
  if (!ConsoleOwnsDescriptor) ConsoleDescriptor = STDERR_FILENO;
}

void ConsoleWriteLine(std::string_view text) {
  StartConsole();
  host::RestoreTerminal();
  const std::string bytes = host::ConsoleLineBytes(text);
  host::WriteAll(ConsoleDescriptor, bytes.data(), bytes.size());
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
