// SPDX-License-Identifier: MIT
#pragma once
// Draws the PC's 80 × 25 text screen on a terminal of any size: centred,
// clipped where the terminal is smaller, sending only the cells whose look
// changed since the last frame.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_characters.h"
#include "platform/host/terminal_colours.h"
#include "platform/host/terminal_pen.h"

namespace host {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

/// Where the screen's first column (or row) lies on a terminal `terminalSize`
/// cells wide (or high), 0-based: (terminalSize − screenSize) / 2, truncated
/// toward zero, so a smaller terminal shows the screen's middle part shifted.
constexpr int PlacementOffset(int terminalSize, int screenSize) {
  return (terminalSize - screenSize) / 2;
}

/// The PC cursor as the terminal should show it; column and row 0-based on
/// the PC screen.
struct CursorView {
  bool visible = false;
  bool block = false;  ///< a full block rather than an underline
  int column = 0;
  int row = 0;
};

/// One frame to draw: 80 × 25 cell words row after row (character low,
/// attribute high), the word every cell held when the program started (such
/// cells show in the terminal's own colours), the colour model and the cursor.
struct ScreenView {
  const std::uint16_t* cells = nullptr;
  std::uint16_t startCell = 0x0720;
  ColourModel model = ColourModel::Colours16;
  CursorView cursor{};
};

/// Where the screen is drawn: on a screen of the program's own (the
/// alternate screen), cleared first, or over the user's normal screen, where
/// the cells that hold what they held at the start are left as they are.
enum class DrawingSurface : unsigned char { OwnScreen, NormalScreen };

class ScreenRenderer {
 public:
  /// Draws with the terminal's `strings` in the locale's `characters`.
  explicit ScreenRenderer(TerminalStrings strings,
                          DrawingSurface surface = DrawingSurface::OwnScreen,
                          TerminalCharacters characters = {})
      : pen_(std::move(strings), std::move(characters)), surface_(surface) {}

  /// Forgets what the terminal shows: the next Render draws the screen on a
  /// terminal of `width` × `height` cells at its new place, clearing it
  /// first on an own screen. On the normal screen the cells are taken to
  /// show the terminal's own blank, as after Erase.
  void Reset(int width, int height);

  /// Appends to `out` the bytes that make the terminal show `view`.
  void Render(const ScreenView& view, std::string& out);

  /// Appends to `out` the bytes that put every cell drawn so far back to a
  /// blank in the terminal's own colours, and takes them as not drawn.
  void Erase(std::string& out);

  /// True once a Render has set the cursor's style (underline or block).
  bool CursorStyleSent() const { return cursorStyleSent_; }

  int ColumnOffset() const { return PlacementOffset(width_, ScreenColumns); }
  int RowOffset() const { return PlacementOffset(height_, ScreenRows); }

 private:
  struct Shown {
    std::uint16_t character = ' ';  ///< code page 437 byte, or one of the two below
    CellStyle style{};
    bool operator==(const Shown&) const = default;
  };

  // On the normal screen: a cell the program has not drawn (or has blanked),
  // whatever the user's text shows there.
  static constexpr std::uint16_t UsersCell = 0x100;
  // A cell whose content is not known (a screen that could not be cleared).
  static constexpr std::uint16_t UnknownCell = 0x101;

  /// What a cell that still holds the start cell shows.
  Shown Untouched() const;
  Shown Look(std::uint16_t cell, const ScreenView& view) const;
  void MoveTo(int row, int column, std::string& out);
  /// Draws the cell `index` (row after row) as `want` unless it shows that
  /// already or lies outside the terminal.
  void PutCell(int index, const Shown& want, ColourModel model, std::string& out);
  void RenderCursor(const CursorView& cursor, std::string& out);

  TerminalPen pen_;
  DrawingSurface surface_;
  int width_ = ScreenColumns;
  int height_ = ScreenRows;
  bool needClear_ = true;
  std::array<Shown, ScreenColumns * ScreenRows> shown_{};
  int cursorRow_ = -1;  ///< where the terminal's cursor stands; -1 not known
  int cursorColumn_ = -1;
  std::optional<bool> cursorVisible_;
  std::optional<bool> cursorBlock_;
  bool cursorStyleSent_ = false;
};

}  // namespace host
