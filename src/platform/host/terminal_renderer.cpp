// SPDX-License-Identifier: MIT
#include "platform/host/terminal_renderer.h"

namespace host {

void ScreenRenderer::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  needClear_ = true;
  // The terminal may have been reset meanwhile (a resume): send the cursor
  // and the character set anew.
  cursorVisible_.reset();
  cursorBlock_.reset();
  pen_.Forget();
}

ScreenRenderer::Shown ScreenRenderer::Untouched() const {
  return surface_ == DrawingSurface::NormalScreen ? Shown{UsersCell, CellStyle{}} : Shown{};
}

ScreenRenderer::Shown ScreenRenderer::Look(std::uint16_t cell, const ScreenView& view) const {
  const auto character = static_cast<std::uint8_t>(cell & 0xFF);
  if (cell == view.startCell) return Untouched();
  const CellStyle style = StyleForAttribute(static_cast<std::uint8_t>(cell >> 8), view.model);
  return {character, style};
}

void ScreenRenderer::MoveTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  AppendCapability(out, pen_.Strings().cup, row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
}

void ScreenRenderer::Render(const ScreenView& view, std::string& out) {
  if (needClear_ && surface_ == DrawingSurface::OwnScreen) {
    pen_.Reset(out);
    AppendCapability(out, pen_.Strings().clear);
    // Without a way to clear, every cell is drawn over whatever is there.
    shown_.fill(pen_.Strings().clear.empty() ? Shown{UnknownCell, CellStyle{}} : Shown{});
    cursorRow_ = cursorColumn_ = -1;
  } else if (needClear_) {
    // The user's text stays where the screen holds nothing of the program's.
    pen_.Forget();
    shown_.fill(Untouched());
    cursorRow_ = cursorColumn_ = -1;
  }
  needClear_ = false;
  for (int index = 0; index < ScreenColumns * ScreenRows; ++index)
    PutCell(index, Look(view.cells[index], view), view.model, out);
  // The terminal never stays in the line-drawing set between frames.
  pen_.LeaveLineSet(out);
  RenderCursor(view.cursor, out);
}

void ScreenRenderer::Erase(std::string& out) {
  for (int index = 0; index < ScreenColumns * ScreenRows; ++index)
    PutCell(index, Untouched(), ColourModel::Monochrome, out);
  pen_.LeaveLineSet(out);
}

void ScreenRenderer::PutCell(int index, const Shown& want, ColourModel model, std::string& out) {
  const int terminalRow = index / ScreenColumns + RowOffset();
  const int terminalColumn = index % ScreenColumns + ColumnOffset();
  if (terminalRow < 0 || terminalRow >= height_ || terminalColumn < 0 || terminalColumn >= width_)
    return;
  if (shown_[index] == want) return;
  MoveTo(terminalRow, terminalColumn, out);
  // A cell given back to the user's normal screen becomes the terminal's
  // own blank: what it showed before the program is not known.
  const Shown drawn = want.character == UsersCell ? Shown{} : want;
  pen_.Draw(out, static_cast<std::uint8_t>(drawn.character), drawn.style, model);
  shown_[index] = want;
  // In the last column the terminal holds the cursor back for a wrap.
  if (++cursorColumn_ >= width_) cursorRow_ = cursorColumn_ = -1;
}

void ScreenRenderer::RenderCursor(const CursorView& cursor, std::string& out) {
  const int row = cursor.row + RowOffset(), column = cursor.column + ColumnOffset();
  const bool visible =
      cursor.visible && row >= 0 && row < height_ && column >= 0 && column < width_;
  if (!visible) {
    if (cursorVisible_ != false) AppendCapability(out, pen_.Strings().civis);
    cursorVisible_ = false;
    return;
  }
  MoveTo(row, column, out);
  if (cursorBlock_ != cursor.block && !pen_.Strings().ss.empty()) {
    // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC blinks.
    AppendCapability(out, pen_.Strings().ss, cursor.block ? 1 : 3);
    cursorBlock_ = cursor.block;
    cursorStyleSent_ = true;
  }
  if (cursorVisible_ != true) AppendCapability(out, pen_.Strings().cnorm);
  cursorVisible_ = true;
}

}  // namespace host
