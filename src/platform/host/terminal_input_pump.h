// SPDX-License-Identifier: MIT
#pragma once
// What the user types and does with the mouse, taken from the terminal and fed
// to the emulated keyboard and mouse driver.

#include <signal.h>

#include <cstdint>

namespace host {

/// Takes in every input byte that has arrived on `tty`, without waiting (but
/// for the short escape delay after a lone Escape), and feeds keyboard and
/// mouse. Reads nothing while the modes are off.
void PumpWaitingInput(int tty);

/// How many input events (keys, break keys, mouse reports, bytes dropped) have
/// been taken in so far: two equal counts mean nothing came in between.
std::uint64_t InputEventsTaken();

/// What a wait for input saw.
enum class InputWait { Nothing, Arrived, TerminalGone };

/// Waits up to `milliseconds` (−1: without end) for input on `tty` or a
/// signal, with the signal mask `unheld` while it waits (Nothing after a
/// signal); Arrived at once while the modes keep input they read.
InputWait WaitForInput(int tty, int milliseconds, const sigset_t& unheld);

}  // namespace host
