#pragma once
// The emulated screen presented on the terminal: the active page and the
// cursor drawn centred, only what changed since the last frame.

#include "platform/host/terminal_capabilities.h"

namespace host {

/// Takes the open terminal `tty` described by `traits` and its present size.
void StartPresentation(int tty, const TerminalTraits& traits);

/// Sends the screen's changes; with `anew`, first takes the terminal's size
/// again and draws every cell, as after a resize or a resume.
void PresentScreen(bool anew);

/// Where the screen's first cell stands on the terminal, 0-based.
int ScreenColumnOffset();
int ScreenRowOffset();

}  // namespace host
