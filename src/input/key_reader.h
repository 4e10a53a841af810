#pragma once
// The key reader: one key code at a time from the keyboard, with mouse clicks
// and pointer movements turned into codes 128..133, the key click and the
// wait for the key that dismisses the quote box.

#include <cstdint>

#include "input/mouse.h"

namespace qot {

/// Mouse codes that ReadKeyCode gives with SpecialKey true.
inline constexpr KeyCode MouseUpCode = 128;
inline constexpr KeyCode MouseDownCode = 129;
inline constexpr KeyCode MouseLeftCode = 130;
inline constexpr KeyCode MouseRightCode = 131;
inline constexpr KeyCode RightClickCode = 132;
inline constexpr KeyCode LeftClickCode = 133;

/// True after ReadKeyCode returned a mouse code or an extended key, false
/// after a typed character; kept between calls and untouched by KeyHook.
extern bool SpecialKey;

/// True when the second half of an extended key is pending or a key waits in
/// the keyboard buffer; takes nothing out.
bool KeyAvailable();

/// The next keyboard byte: a pending second half first; else waits for a key
/// and gives its character, or 0 (its scan code then pending), or 3 for the
/// break key's 0/0. When the break flag is set afterwards: clears it, discards
/// the waiting keys, writes "^C" on the console and ends the program with 255.
std::uint8_t ReadKeyChar();

/// Waits for the next key or mouse event and returns its code (typed
/// character 1..255, mouse 128..133, extended key 134..255); unmapped extended
/// keys are dropped. Sets SpecialKey, then passes the code through KeyHook.
KeyCode ReadKeyCode();

/// With KeyClick on: a 5 ms burst at 50 Hz through the speaker; otherwise nothing.
void ClickSound();

/// Switches the speaker on at `hertz`; 18 Hz or less changes nothing.
void SpeakerTone(std::uint16_t hertz);

/// Closes the speaker gate.
void SpeakerOff();

/// Reads codes until one is not a movement code (128..131) and drops it:
/// a key or a mouse button ends the wait, moving the pointer does not.
void WaitForDismissKey();

}  // namespace qot
