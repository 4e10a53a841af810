#pragma once
// What the user types and does with the mouse, taken from the terminal and fed
// to the emulated keyboard and mouse driver.

#include <string_view>

namespace host {

/// Takes in every input byte that has arrived on `tty`, without waiting (but
/// for the short escape delay after a lone Escape), and feeds keyboard and
/// mouse. Reads nothing while the modes are off.
void PumpWaitingInput(int tty);

/// Puts `bytes`, read from the terminal elsewhere, before the input yet to
/// be read.
void KeepPendingInput(std::string_view bytes);

/// What a wait for input saw.
enum class InputWait { Nothing, Arrived, TerminalGone };

/// Waits up to `milliseconds` (−1: without end) for input on `tty` or a signal.
InputWait WaitForInput(int tty, int milliseconds);

}  // namespace host
