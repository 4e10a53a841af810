// SPDX-License-Identifier: MIT
#pragma once
// The quote file read as text: one line at a time into LineBuffer, under the
// text conventions of viewer/text_lines.h.

#include <cstdint>
#include <string_view>

#include "platform/short_string.h"
#include "viewer/io_error_report.h"

namespace qot {

/// The line read last (the header, later the chosen quote).
extern ShortString<255> LineBuffer;

/// Opens `name` read-only as the text file and starts at its first line.
void OpenTextFile(std::string_view name, CodeLocation where);

/// Reads the next line into LineBuffer.
void ReadTextLine(CodeLocation where);

/// Passes over the next `count` lines as ReadTextLine would read them,
/// without keeping them; LineBuffer is unchanged.
void SkipTextLines(std::uint16_t count, CodeLocation where);

/// Closes the text file.
void CloseTextFile(CodeLocation where);

// Every call above stops the run through IoErrorReport at `where` when the
// operating system reports a failure.

}  // namespace qot
