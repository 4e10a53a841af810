// SPDX-License-Identifier: MIT
#include "platform/host/terminal_renderer.h"

#include "codepage/cp437.h"

namespace host {

void ScreenRenderer::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  needClear_ = true;
  // The terminal may have been reset meanwhile (a resume): send the cursor anew.
  cursorVisible_.reset();
  cursorBlock_.reset();
}

ScreenRenderer::Shown ScreenRenderer::Untouched() const {
  return surface_ == DrawingSurface::NormalScreen ? Shown{UsersGlyph, CellStyle{}} : Shown{};
}

ScreenRenderer::Shown ScreenRenderer::Look(std::uint16_t cell, const ScreenView& view) const {
  const auto character = static_cast<std::uint8_t>(cell & 0xFF);
  if (cell == view.startCell) return Untouched();
  const CellStyle style = StyleForAttribute(static_cast<std::uint8_t>(cell >> 8), view.model);
  return {style.hidden ? U' ' : codepage::Cp437ToUnicode(character), style};
}

void ScreenRenderer::MoveTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  AppendCapability(out, strings_.cup, row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
}

void ScreenRenderer::Render(const ScreenView& view, std::string& out) {
  if (needClear_ && surface_ == DrawingSurface::OwnScreen) {
    AppendCapability(out, strings_.sgr0);
    AppendCapability(out, strings_.clear);
    pen_ = CellStyle{};
    // Without a way to clear, every cell is drawn over whatever is there.
    shown_.fill(strings_.clear.empty() ? Shown{U'\0', CellStyle{}} : Shown{});
    cursorRow_ = cursorColumn_ = -1;
  } else if (needClear_) {
    // The user's text stays where the screen holds nothing of the program's.
    pen_.reset();
    shown_.fill(Untouched());
    cursorRow_ = cursorColumn_ = -1;
  }
  needClear_ = false;
  for (int index = 0; index < ScreenColumns * ScreenRows; ++index)
    PutCell(index, Look(view.cells[index], view), view.model, out);
  RenderCursor(view.cursor, out);
}

void ScreenRenderer::Erase(std::string& out) {
  for (int index = 0; index < ScreenColumns * ScreenRows; ++index)
    PutCell(index, Untouched(), ColourModel::Monochrome, out);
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
  const Shown drawn = want.glyph == UsersGlyph ? Shown{} : want;
  AppendStyleChange(out, pen_, drawn.style, model, strings_);
  pen_ = drawn.style;
  codepage::AppendUtf8(out, drawn.glyph);
  shown_[index] = want;
  // In the last column the terminal holds the cursor back for a wrap.
  if (++cursorColumn_ >= width_) cursorRow_ = cursorColumn_ = -1;
}

void ScreenRenderer::RenderCursor(const CursorView& cursor, std::string& out) {
  const int row = cursor.row + RowOffset(), column = cursor.column + ColumnOffset();
  const bool visible =
      cursor.visible && row >= 0 && row < height_ && column >= 0 && column < width_;
  if (!visible) {
    if (cursorVisible_ != false) AppendCapability(out, strings_.civis);
    cursorVisible_ = false;
    return;
  }
  MoveTo(row, column, out);
  if (cursorBlock_ != cursor.block && !strings_.ss.empty()) {
    // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC blinks.
    AppendCapability(out, strings_.ss, cursor.block ? 1 : 3);
    cursorBlock_ = cursor.block;
    cursorStyleSent_ = true;
  }
  if (cursorVisible_ != true) AppendCapability(out, strings_.cnorm);
  cursorVisible_ = true;
}

}  // namespace host
