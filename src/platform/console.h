// SPDX-License-Identifier: MIT
#pragma once
// The console text device: lines written at the cursor in the console colour,
// and standard output for the run-time error report (DOS function 06h).

#include <cstdint>
#include <string_view>

namespace platform {

/// Console start-up: switches a graphics mode to 80 x 25 colour text and takes
/// the colour under the cursor (blink bit cleared) as the console colour.
void StartConsole();

/// Writes `text` (code page 437 bytes) and a line end at the cursor in the
/// console colour, scrolling up one line when the cursor is on the bottom row.
void ConsoleWriteLine(std::string_view text);

/// Writes one byte to standard output (DOS function 06h).
void WriteStdOutChar(std::uint8_t byte);

}  // namespace platform
