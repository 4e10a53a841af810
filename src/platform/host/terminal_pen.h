// SPDX-License-Identifier: MIT
#pragma once
// Writes PC cells where the terminal's cursor stands: the change of style,
// the switch into or out of the line-drawing set, the character's bytes.
// It remembers what the terminal is set to, so that a run of like cells
// costs their characters alone. The box's screen and the printed lines both
// draw through it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_characters.h"
#include "platform/host/terminal_colours.h"

namespace host {

class TerminalPen {
 public:
  TerminalPen(TerminalStrings strings, TerminalCharacters characters);

  /// Appends to `out` the bytes that draw code page 437 byte `character` in
  /// `style` (colours under `model`; a blank when hidden) at the cursor.
  void Draw(std::string& out, std::uint8_t character, const CellStyle& style, ColourModel model);

  /// Appends to `out` the bytes that leave the line-drawing set, if on.
  void LeaveLineSet(std::string& out);

  /// Appends to `out` the bytes that give the terminal back its own style
  /// and character set (before a printed line ends).
  void Lift(std::string& out);

  /// Appends sgr0 and takes the terminal as in its own style (the clear
  /// before a frame).
  void Reset(std::string& out);

  /// Takes the terminal's state as not known (it may have been reset while
  /// the program stood): the next cell starts from sgr0, and the line-drawing
  /// set is made reachable again before its next use.
  void Forget() {
    style_.reset();
    lineSetEnabled_ = false;
  }

  const TerminalStrings& Strings() const { return strings_; }

 private:
  /// Follows a style change that started with sgr0 (`reset`).
  void NoteReset(bool reset);

  TerminalStrings strings_;
  TerminalCharacters characters_;
  bool resetEndsLineSet_ = false;  ///< sgr0 holds rmacs
  std::optional<CellStyle> style_;
  bool lineSet_ = false;  ///< the line-drawing set is on
  bool lineSetEnabled_ = false;  ///< enacs has been sent
};

}  // namespace host
