#pragma once
// The quote file read as text: one line at a time into LineBuffer.
//
// Text conventions: a line ends at CR (0Dh), and an LF (0Ah) right after
// that CR belongs to the line end; any other LF is an ordinary character.
// A line longer than 255 characters is cut, the rest of it skipped. Ctrl-Z
// (1Ah) ends the text: reading stops in front of it and never passes it.
// Reading after the last line gives an empty line.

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
