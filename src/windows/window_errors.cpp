// SPDX-License-Identifier: MIT
// Window error codes and the fatal report that the stop switch enables.
#include "windows/window_errors.h"

#include <array>

#include "platform/console.h"
#include "platform/program.h"
#include "platform/short_string.h"
#include "platform/timer.h"

namespace qot {

// Keeps the outcome of the last window operation and turns its code into text. A report stores the
// code before anything else, then returns to its caller unless the stop switch is on; with the
// switch on it builds one line, shows it, pauses and ends the program.
std::int16_t LastWindowError = 0;
bool StopOnWindowError = false;

namespace {

// The index is the error code, so the order is fixed: PushWindow reports 2 with all slots taken,
// and entry 2 is the text shown.
constexpr std::array<std::string_view, 14> Messages{
    "?) -- Utterly confused",  // code 0 shares the message of unknown codes
    "Max screens exceeded",
    "Max Windows Exceeded",
    "Insufficient memory to create screen",
    "Screen not saved cannot activate.",
    "Screen has not been created - cannot activate",
    "Screen has not been created - cannot dispose",
    "Screen has not been created - cannot restore",
    "Screen does not exist cannot clear",
    "Insufficient memory for Screen Copy/Move",
    "Visible screen must be active for Window operations",
    "Visible screen must be active for Message operations",
    "Unknown window error",
    "Can only save 25 screen lines - check CONST SavedLines",
};

constexpr std::uint16_t ReportPauseMs = 5000;
constexpr std::uint8_t WindowErrorExitCode = 11;

}  // namespace

std::string_view WindowErrorMessage(std::uint8_t code) {
  return code < Messages.size() ? Messages[code] : Messages[0];
}

// The prefix has 23 characters and the longest message 54, so a line needs at most 77 of the 80.
void ReportWindowError(std::uint8_t code) {
  LastWindowError = code;
  if (!StopOnWindowError) return;
  ShortString<80> line("Fatal Error (Window -- ");
  line.Append(WindowErrorMessage(code));
  platform::ConsoleWriteLine(line.View());
  platform::WaitMilliseconds(ReportPauseMs);
  platform::Terminate(WindowErrorExitCode);
}

}  // namespace qot
