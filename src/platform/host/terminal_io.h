#pragma once
// The session's services for the emulated devices: drawing the screen and
// reading what the user types and does with the mouse.

namespace host {

/// Sets the terminal up on the first call (ending the program with code 1
/// when there is no terminal to show the screen on), follows a resize or a
/// resume, and sends the screen's changes. Does nothing once the session has
/// ended.
void ShowScreen();

/// Takes in every input byte that has arrived, without waiting (but for the
/// short escape delay after a lone Escape), and feeds keyboard and mouse.
void ReadWaitingInput();

/// Waits up to `milliseconds` (−1: without end) for input or a signal, then
/// takes in what arrived. False when no session can deliver input.
bool WaitForTerminalInput(int milliseconds);

}  // namespace host
