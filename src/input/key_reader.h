// SPDX-License-Identifier: MIT
#pragma once
// The key reader: one key code at a time from the keyboard, with mouse clicks
// and pointer movements turned into codes 128..133, the wait for the key that
// dismisses the quote box, and the settings of the whole key input (hooks,
// key click) with its start-up.

#include <cstdint>

namespace qot {

/// One key code: a typed character, an extended key moved up, or a mouse code.
using KeyCode = std::uint8_t;

/// Mouse codes that ReadKeyCode gives with SpecialKey true.
inline constexpr KeyCode MouseUpCode = 128;
inline constexpr KeyCode MouseDownCode = 129;
inline constexpr KeyCode MouseLeftCode = 130;
inline constexpr KeyCode MouseRightCode = 131;
inline constexpr KeyCode RightClickCode = 132;
inline constexpr KeyCode LeftClickCode = 133;

/// Called at the start of every poll of the key reader.
using IdleProcedure = void (*)();
/// Called once per key read with the final code; may replace it.
using KeyProcedure = void (*)(KeyCode& code);

/// Called at the start of every poll; does nothing after start-up. Never null.
extern IdleProcedure IdleHook;
/// Called with the code each key read returns; does nothing after start-up. Never null.
extern KeyProcedure KeyHook;
/// When true a short click sounds after each key taken from the keyboard.
extern bool KeyClick;

/// True after ReadKeyCode returned a mouse code or an extended key, false
/// after a typed character; kept between calls and untouched by KeyHook.
extern bool SpecialKey;

/// Waits for the next key or mouse event and returns its code (typed
/// character 1..255, mouse 128..133, extended key 134..255); unmapped extended
/// keys are dropped. Sets SpecialKey, then passes the code through KeyHook.
KeyCode ReadKeyCode();

/// Reads codes until one is not a movement code (128..131) and drops it:
/// a key or a mouse button ends the wait, moving the pointer does not.
void WaitForDismissKey();

/// Start-up: detects the mouse; with one both thresholds become 1; then ResetKeyReader.
void StartKeyInput();

/// Both hooks back to do-nothing procedures, KeyClick false, no half key pending.
void ResetKeyReader();

}  // namespace qot
