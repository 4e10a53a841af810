// SPDX-License-Identifier: MIT
#pragma once
// Input as a message shows it: whatever a source, a quote file or a file
// name holds, the message written to a terminal cannot drive it.

#include <string>
#include <string_view>

namespace qotmake {

/// `bytes` (UTF-8 as far as it is valid) made visible and inert for a
/// message: each C0 control byte, DEL, each C1 control (U+0080..U+009F,
/// written in UTF-8 or as a raw byte), every byte of invalid UTF-8, and the
/// characters that reorder or break the lines around them (bidirectional
/// formatting, U+2028, U+2029) are written as "\xNN" per byte for the
/// single-byte ones and "\u{XXXX}" for the others. Everything else, a
/// backslash included, is kept, so applying it twice changes nothing.
std::string InertText(std::string_view bytes);

/// The one wording of a failed system call's `error` (an errno value) in
/// qotmake's messages, whatever the subcommand: "no such file", "permission
/// denied", "it is a directory", ...; in lower case, to follow "cannot
/// write: " or a file name.
std::string SystemErrorText(int error);

}  // namespace qotmake
