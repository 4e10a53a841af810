#pragma once
// The terminal's full-screen session: switched on the first time the emulated
// screen must be shown, and put back exactly as it was on every way out.

namespace host {

/// True while the terminal is in the full-screen session.
bool TerminalActive();

/// For the program's end: shows the screen once more when a session is
/// active, or sets one up when the screen no longer holds what it held at the
/// start. Does nothing after RestoreTerminal.
void ShowScreenBeforeExit();

/// Puts the terminal back as it was before the session (normal screen,
/// cursor visible, mouse reporting off, keypad and tty modes restored).
/// Does nothing when no session is active; safe to call more than once and
/// from a signal handler.
void RestoreTerminal();

}  // namespace host
