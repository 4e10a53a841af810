#pragma once
// The modes the terminal session switches on (tty settings, alternate screen,
// keypad, cursor, mouse reporting, colours) and the signals that take them
// off and on again: a stop (Ctrl-Z), a continue and a resize.

#include <string_view>

#include "platform/host/terminal_capabilities.h"

namespace host {

/// Switches every mode that `traits` calls for on the open terminal `tty` on,
/// in order, and installs the stop, continue and resize handlers. False (and
/// nothing switched) when the terminal's settings cannot be read.
bool SwitchModesOn(int tty, const TerminalTraits& traits);

/// True while every mode is on.
bool ModesOn();

/// After a stop, or a continue that no stop handler saw, switches every mode
/// on again; true when it did, as the terminal must then be drawn anew.
bool ResumeModes();

/// True once after each resize signal.
bool TakeResize();

/// Writes `bytes` to the terminal while every mode is on. False when they
/// were not all written.
bool WriteWithModesOn(std::string_view bytes);

/// Lets the terminal's own cursor style come back at the end: called once the
/// cursor's style has been set.
void RestoreCursorStyleAtEnd();

/// Switches every mode off in reverse order and removes the handlers. Does
/// nothing unless the modes are on or suspended by a stop; safe to call more
/// than once and from a signal handler.
void SwitchModesOff();

/// The terminal is gone: removes the handlers and sends nothing more.
void AbandonModes();

}  // namespace host
