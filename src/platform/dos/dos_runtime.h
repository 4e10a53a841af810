// SPDX-License-Identifier: MIT
#pragma once
// What the entry code (startup.S) shares with the C++ side of the DOS
// backend: the memory bounds it found, the flags its interrupt handlers set,
// and the steps the program's entry runs before the viewer.

#include <cstdint>

extern "C" {
/// Offset one past the heap: the stack reserve starts here (set by the entry).
extern std::uint16_t DosHeapEnd;
/// SP as DOS handed it over; the Ctrl-C handler restarts the stack here.
extern std::uint16_t DosStackTop;
/// Set to 1 by the interrupt 1Bh handler when the break key is pressed.
extern volatile std::uint8_t DosBreakFlag;
/// Set to 1 by the interrupt 24h handler; DosDeviceError holds the code.
extern volatile std::uint8_t DosDeviceErrorPending;
extern volatile std::uint16_t DosDeviceError;

/// The three handlers in startup.S (interrupts 1Bh, 23h and 24h).
void DosBreakKeyHandler();
void DosCtrlCHandler();
void DosDeviceErrorHandler();

/// Called by the entry with a fresh stack; starts the runtime and runs the
/// program, never returns. Defined with the program (src/dos_main.cpp), not
/// in this backend.
[[noreturn]] void DosMain();
/// Called by the Ctrl-C handler; ends the run with exit code 255.
[[noreturn]] void DosCtrlCExit();
}

namespace dos {

/// Copies the command tail out of the program prefix before anything (a
/// directory search's default record) can overwrite it.
void CaptureCommandTail();
/// Lays the heap's single free block over [heap start, DosHeapEnd).
void StartHeap();
/// What a hosted compiler's start files would do before main: the command
/// tail captured, the heap laid out, the static constructors run.
void StartRuntime();

}  // namespace dos
