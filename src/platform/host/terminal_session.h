// SPDX-License-Identifier: MIT
#pragma once
// The terminal's full-screen session, as the emulated devices use it: set up
// the first time the emulated screen must be shown, and put back exactly as
// it was on every way out.

namespace host {

/// Sets the terminal up on the first call (ending the program with code 1
/// when there is no terminal to show the screen on), follows a resize or a
/// resume, and sends the screen's changes. Does nothing once the session has
/// ended.
void ShowScreen();

/// For the program's end: shows the screen once more when a session is
/// active, or sets one up when the screen no longer holds what it held at the
/// start. Does nothing after RestoreTerminal.
void ShowScreenBeforeExit();

/// Takes in every input byte that has arrived, without waiting (but for the
/// short escape delay after a lone Escape), and feeds keyboard and mouse.
void ReadWaitingInput();

/// Waits up to `milliseconds` (−1: without end) for input or a signal, then
/// takes in what arrived. A stop, a continue or a resize that came since the
/// screen was last shown is acted on first, and one during the wait ends it.
/// False when no session can deliver input.
bool WaitForTerminalInput(int milliseconds);

/// For a poll of the keyboard: shows the screen and takes in the input that
/// has arrived. When the keyboard buffer is still empty and no input has
/// come in since the previous poll began, waits for input or a signal first:
/// the program polls the keyboard and the mouse in turn, both fed by the
/// terminal alone, so it has seen all there is and nothing can change until
/// the terminal sends something.
void PollTerminalForKey();

/// Puts the terminal back as it was before the session (normal screen,
/// cursor visible, mouse reporting off, keypad and tty modes restored).
/// Does nothing when no session is active; safe to call more than once and
/// from a signal handler.
void RestoreTerminal();

}  // namespace host
