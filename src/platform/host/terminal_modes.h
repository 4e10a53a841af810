// SPDX-License-Identifier: MIT
#pragma once
// The modes the terminal session switches on (tty settings, alternate screen,
// keypad, cursor, mouse reporting, colours) and the signals that take them
// off and on again: a stop (Ctrl-Z), a continue and a resize.

#include <cstddef>
#include <string_view>

#include "platform/host/terminal_capabilities.h"

namespace host {

/// Switches every mode that `traits` calls for on the open terminal `tty` on,
/// in order, and installs the stop, continue and resize handlers. The first
/// mode is the screen: the alternate one where the terminal has it, else the
/// cursor's place saved (or asked for) so that it comes back at the end.
/// Nothing of an earlier session carries over. False (and nothing switched)
/// when the terminal's settings cannot be read or a session still stands.
bool SwitchModesOn(int tty, const TerminalTraits& traits);

/// True while every mode is on.
bool ModesOn();

/// True while a stop has taken the modes off and they wait to be set again.
bool ModesSuspended();

/// After a stop, or a continue that no stop handler saw, switches every mode
/// on again; true when it did, as the terminal must then be drawn anew.
bool ResumeModes();

/// True while a resize, a stop or a continue has left a note that
/// TakeResize or ResumeModes has yet to take.
bool NoteWaiting();

/// True once after each resize signal.
bool TakeResize();

/// Writes `bytes` to the terminal when every mode is on, and nothing
/// otherwise; a stop cannot take the modes off while they go out. With them,
/// `eraseAtEnd` replaces the bytes sent first when the modes go off (on the
/// normal screen: those that blank what the program drew). False when
/// `bytes` were not all written.
bool WriteWithModesOn(std::string_view bytes, std::string_view eraseAtEnd = {});

/// Reads up to `size` bytes the terminal has sent into `buffer`, without
/// waiting, when every mode is on: first what the modes read on their way in
/// (see InputKept). A stop cannot take the modes off during the read, so no
/// read meets the user's own settings (under which it would wait for a whole
/// line). The count read: 0 when nothing came or the modes are off, -1 with
/// errno on failure.
long ReadWithModesOn(char* buffer, std::size_t size);

/// True while input that the modes read from the terminal on their way in
/// (keys typed before, beside the answer to the cursor position request)
/// waits for ReadWithModesOn: input that has arrived, though the terminal
/// has none left to read.
bool InputKept();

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
