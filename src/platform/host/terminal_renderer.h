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
#include "platform/host/terminal_colours.h"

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

class ScreenRenderer {
 public:
  explicit ScreenRenderer(TerminalStrings strings) : strings_(std::move(strings)) {}

  /// Forgets what the terminal shows: the next Render clears a terminal of
  /// `width` × `height` cells and draws the screen at its new place.
  void Reset(int width, int height);

  /// Appends to `out` the bytes that make the terminal show `view`.
  void Render(const ScreenView& view, std::string& out);

  /// True once a Render has set the cursor's style (underline or block).
  bool CursorStyleSent() const { return cursorStyleSent_; }

  int ColumnOffset() const { return PlacementOffset(width_, ScreenColumns); }
  int RowOffset() const { return PlacementOffset(height_, ScreenRows); }

 private:
  struct Shown {
    char32_t glyph = U' ';
    CellStyle style{};
    bool operator==(const Shown&) const = default;
  };

  Shown Look(std::uint16_t cell, const ScreenView& view) const;
  void MoveTo(int row, int column, std::string& out);
  void RenderCursor(const CursorView& cursor, std::string& out);

  TerminalStrings strings_;
  int width_ = ScreenColumns;
  int height_ = ScreenRows;
  bool needClear_ = true;
  std::array<Shown, ScreenColumns * ScreenRows> shown_{};
  std::optional<CellStyle> pen_;
  int cursorRow_ = -1;  ///< where the terminal's cursor stands; -1 not known
  int cursorColumn_ = -1;
  std::optional<bool> cursorVisible_;
  std::optional<bool> cursorBlock_;
  bool cursorStyleSent_ = false;
};

}  // namespace host
