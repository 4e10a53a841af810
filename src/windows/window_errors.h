// SPDX-License-Identifier: MIT
#pragma once
// The outcome of the last window operation and the optional fatal report.

#include <cstdint>
#include <string_view>

namespace qot {

/// Code of the last window operation's outcome; 0 is success.
extern std::int16_t LastWindowError;
/// When on, ReportWindowError prints the code's message and ends the program.
extern bool StopOnWindowError;

/// The message of window error `code`; codes 0 and above 13 share one.
std::string_view WindowErrorMessage(std::uint8_t code);

/// Records `code` in LastWindowError. With StopOnWindowError on it writes
/// "Fatal Error (Window -- " and the message as a console line, waits 5 s and
/// ends the program with exit code 11 (it does not return).
void ReportWindowError(std::uint8_t code);

}  // namespace qot
