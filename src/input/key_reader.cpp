// SPDX-License-Identifier: MIT
// ReadKeyCode: polls the mouse and the keyboard until the user does
// something, turns a click or a pointer movement into a code, and moves an
// extended key's scan code into the upper half of the byte range. Also the
// key input's settings and its start-up.
#include "input/key_reader.h"

#include "input/key_char.h"
#include "input/mouse.h"
#include "input/speaker.h"
#include "platform/timer.h"

namespace qot {

namespace {

void DoNothing() {}
void LeaveCode(KeyCode&) {}

constexpr std::int16_t CentreCol = 40;
constexpr std::int16_t CentreRow = 13;
constexpr std::uint16_t ClickPauseMilliseconds = 200;
constexpr std::uint16_t LeftButton = 0;
constexpr std::uint16_t RightButton = 1;

// Scan codes of the extended keys that have a code, by group; every other
// scan code is dropped. The groups overlap in their results (15..18 and
// 137..140 both give 143..146): a code alone cannot tell them apart.
struct ScanGroup {
  std::uint8_t first;
  std::uint8_t last;
  std::uint8_t add;
};

constexpr ScanGroup ExtendedKeyMap[] = {
    {15, 15, 128},   // Shift+Tab
    {16, 25, 128},   // Alt+Q..P
    {30, 38, 128},   // Alt+A..L
    {44, 50, 128},   // Alt+Z..M
    {59, 68, 128},   // F1..F10
    {71, 73, 128},   // Home, Up, PgUp
    {75, 75, 128},   // Left
    {77, 77, 128},   // Right
    {79, 127, 128},  // End..Del, shifted function keys, Ctrl keys, Alt+1..8
    {128, 140, 6},   // Alt+9..=, Ctrl+PgUp, F11, F12 and their shifts
};

bool MapExtendedKey(std::uint8_t scanCode, KeyCode& code) {
  for (const ScanGroup& group : ExtendedKeyMap) {
    if (scanCode >= group.first && scanCode <= group.last) {
      code = static_cast<KeyCode>(scanCode + group.add);
      return true;
    }
  }
  return false;
}

// Both buttons, or none, give no click: only a single button is a choice.
bool ClickCode(MouseButtons buttons, KeyCode& code) {
  std::uint16_t button = 0;
  if (buttons == 1) {
    code = LeftClickCode;
    button = LeftButton;
  } else if (buttons == 2) {
    code = RightClickCode;
    button = RightButton;
  } else {
    return false;
  }
  platform::WaitMilliseconds(ClickPauseMilliseconds);
  // Empties the driver's press count so a press already reported here is not
  // counted again; it does not wait for the button to come up.
  while (MouseButtonPressed(button)) {
  }
  return true;
}

// Vertical movement is tested first, so a diagonal move reads as up or down.
bool MovementCode(std::uint16_t col, std::uint16_t row, KeyCode& code) {
  const auto down = static_cast<std::int16_t>(static_cast<std::int16_t>(row) - CentreRow);
  const auto right = static_cast<std::int16_t>(static_cast<std::int16_t>(col) - CentreCol);
  if (down > MouseRowThreshold) {
    code = MouseDownCode;
  } else if (-down > MouseRowThreshold) {
    code = MouseUpCode;
  } else if (right > MouseColThreshold) {
    code = MouseRightCode;
  } else if (-right > MouseColThreshold) {
    code = MouseLeftCode;
  } else {
    return false;
  }
  return true;
}

// One poll of the mouse; true when it gave a code.
bool PollMouse(KeyCode& code) {
  MouseButtons buttons = 0;
  std::uint16_t col = 0;
  std::uint16_t row = 0;
  ReadMouse(buttons, col, row);
  const bool clicked = ClickCode(buttons, code);
  const bool moved = MovementCode(col, row, code);
  return clicked || moved;
}

// One key from the keyboard; false when it was an extended key without a code.
bool ReadKeyboardCode(KeyCode& code) {
  code = ReadKeyChar();
  ClickSound();
  if (code != 0) {
    SpecialKey = false;
    return true;
  }
  const std::uint8_t scanCode = ReadKeyChar();
  SpecialKey = true;
  return MapExtendedKey(scanCode, code);
}

}  // namespace

IdleProcedure IdleHook = DoNothing;
KeyProcedure KeyHook = LeaveCode;
bool KeyClick = false;
bool SpecialKey = false;

void ResetKeyReader() {
  IdleHook = DoNothing;
  KeyHook = LeaveCode;
  KeyClick = false;
  DropPendingHalfKey();
}

void StartKeyInput() {
  MousePresent = DetectMouse();
  if (MousePresent) {
    MouseColThreshold = 1;
    MouseRowThreshold = 1;
  }
  ResetKeyReader();
}

KeyCode ReadKeyCode() {
  KeyCode code = 0;
  bool decided = false;
  bool stop = false;
  if (MousePresent) PlaceMouse(CentreCol, CentreRow);
  while (!stop) {
    IdleHook();
    if (MousePresent && PollMouse(code)) decided = true;
    // Asked on every poll, also after a mouse event, so the keyboard service
    // is polled as often as the mouse; a waiting key stays for the next call.
    if (KeyAvailable() || decided) stop = true;
    if (decided) SpecialKey = true;
  }
  // Without a mouse event a key is waiting. A dropped key sends the reader
  // back to the keyboard alone: it waits there for the next key.
  while (!decided) decided = ReadKeyboardCode(code);
  KeyHook(code);
  return code;
}

void WaitForDismissKey() {
  KeyCode code = 0;
  do {
    code = ReadKeyCode();
  } while (code >= MouseUpCode && code <= MouseRightCode);
}

}  // namespace qot
