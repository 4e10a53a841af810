// SPDX-License-Identifier: MIT
#pragma once
// Test controls for the simulated keyboard, clock, speaker and mouse driver.
//
// Keyboard: keys are scripted with the BiosKeyWaiting poll from which they
// are in the buffer (polls counted from 1 since ResetInput). BiosReadKey takes
// the next scripted key even before its poll (the BIOS would wait for it);
// with nothing scripted it throws KeyboardStarved instead of hanging, and so
// does a polling loop that runs on with nothing left to arrive.
//
// Mouse: the interrupt 33h vector is null until a driver is installed. Each
// function 03h call first applies the next scripted reading, if any; button
// bits going down raise the press counts that function 05h gives and clears.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace sim {

/// Thrown when the program waits for a key that no test scripted.
struct KeyboardStarved : std::logic_error {
  using std::logic_error::logic_error;
};

/// Forgets every scripted key and reading, empties the keyboard buffer,
/// counts waited milliseconds from 0 again (the time of day stays), clears
/// the break flag, sets the speaker ports to 0 and removes the mouse driver.
void ResetInput();
/// The mouse driver's part of ResetInput: null vector, pointer in the middle
/// of the screen (320, 100), no buttons, no counts, no scripted readings.
void ResetMouseDriver();

// --- keyboard --------------------------------------------------------------

/// Scripts a key word (scan code, character) present from poll `fromPoll` on
/// (0 or 1: at once). Keys arrive in the order of their polls, ties in order given.
void QueueKey(std::uint8_t character, std::uint8_t scanCode, std::uint32_t fromPoll = 0);
/// Scripts typed characters (scan code 0), all present from `fromPoll` on.
void QueueText(const std::string& text, std::uint32_t fromPoll = 0);
/// Scripts an extended key: character 0 with `scanCode`.
void QueueExtendedKey(std::uint8_t scanCode, std::uint32_t fromPoll = 0);
/// Scripts the break key: at its poll the break flag is set and 0/0 is put in the buffer.
/// The buffer holds 15 keys, as the PC's does; a key arriving when it is full is lost.
void QueueBreakKey(std::uint32_t fromPoll = 0);
/// BiosKeyWaiting calls since ResetInput.
std::uint32_t KeyPolls();
/// Keys in the buffer now (arrived, not yet read).
std::size_t KeysWaiting();
/// Scripted keys not yet read, arrived or not.
std::size_t KeysScripted();
/// The break flag as the keyboard interrupt left it.
bool BreakFlag();
/// Polls with nothing scripted after which BiosKeyWaiting throws KeyboardStarved.
void SetPollLimit(std::uint32_t polls);

// --- clock and speaker -----------------------------------------------------

/// Milliseconds passed in WaitMilliseconds since ResetInput (the time of day moves on with them).
std::uint32_t ElapsedMilliseconds();
/// The value port 61h (the speaker gate) holds now.
std::uint8_t SpeakerGate();
/// Sets port 61h, e.g. to give its other bits a value.
void SetSpeakerGate(std::uint8_t value);

// --- mouse driver ----------------------------------------------------------

/// The interrupt 33h vector points at an IRET (CFh): no driver behind it.
void SetBareReturnVector();
/// Installs the driver; its reset (function 00h) answers `resetAnswer` in AX.
void InstallMouseDriver(std::uint16_t resetAnswer = 0xFFFF);

/// One reading of the mouse: pointer in virtual pixels and button bits
/// (bit 0 left, bit 1 right, bit 2 middle, higher bits whatever the driver gives).
struct MouseReading {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t buttons = 0;
};
/// Scripts the readings the next function 03h calls see, one per call, as
/// given (not kept inside the screen); after the last the mouse stays as it
/// was left (pointer moved only by function 04h).
void QueueMouseReadings(std::initializer_list<MouseReading> readings);
/// Moves the pointer to pixel (x, y) now.
void SetMousePixels(std::uint16_t x, std::uint16_t y);
/// Sets the button bits now; a bit 0, 1 or 2 going down counts one press.
void SetMouseButtons(std::uint16_t bits);
/// Adds presses to a button's count (0 left, 1 right, 2 middle) without moving its bit.
void AddMousePresses(std::uint16_t button, std::uint16_t presses);
/// The pointer in virtual pixels.
MouseReading MouseState();
/// The press count of a button (0 left, 1 right, 2 middle) as function 05h would give it.
std::uint16_t MousePressCount(std::uint16_t button);

}  // namespace sim
