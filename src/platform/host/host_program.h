// SPDX-License-Identifier: MIT
#pragma once
// The host's program services behind platform/program.h and console.h that
// the host entry and the tests reach.

#include <string>
#include <string_view>

#include "platform/host/terminal_characters.h"
#include "platform/short_string.h"

namespace host {

/// The argument text of `argv[1..argc-1]`: joined by single spaces, cut to
/// 255 characters.
qot::ShortString<255> JoinArguments(int argc, const char* const* argv);

/// Makes JoinArguments(argc, argv) the text platform::ArgumentText gives.
void SetArguments(int argc, const char* const* argv);

/// Installs the handlers for the end requests and the crash signals (see
/// signals.cpp).
void InstallSignalHandlers();

/// Ends the run by `signalNumber`'s default action (a death by that signal,
/// as the shell sees it), also from that signal's own handler; exits with
/// 128 + `signalNumber` should the default action not end the run.
/// Signal-safe.
[[noreturn]] void DieOf(int signalNumber);

/// The bytes a console line puts on the terminal: each code page 437 byte of
/// `text` as its glyph in `characters`, then a line feed. No byte of `text`
/// comes out as a control character.
std::string ConsoleLineBytes(std::string_view text, const TerminalCharacters& characters);

}  // namespace host
