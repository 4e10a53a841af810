// SPDX-License-Identifier: MIT
#pragma once
// The emulated screen presented on the terminal: the active page and the
// cursor drawn centred, only what changed since the last frame.

#include "platform/host/terminal_capabilities.h"

namespace host {

/// Takes the open terminal `tty` described by `traits` and its present size.
void StartPresentation(int tty, const TerminalTraits& traits);

/// Why a frame is drawn: the screen changed, the terminal was resized (the
/// screen moves to the new middle), or the session resumed after a stop (the
/// terminal may hold anything: every cell is drawn again).
enum class Redraw { Changes, Resized, Resumed };

/// Sends the screen's changes, or the whole screen at its place after a
/// resize or a resume. On the normal screen (a terminal without an alternate
/// one) it also keeps ready the bytes that blank every cell drawn, for the
/// modes to send when they go off.
void PresentScreen(Redraw why);

/// True when the screen is drawn on a screen of the program's own that the
/// terminal takes away when the modes go off.
bool DrawsOnOwnScreen();

/// Where the screen's first cell stands on the terminal, 0-based.
int ScreenColumnOffset();
int ScreenRowOffset();

}  // namespace host
