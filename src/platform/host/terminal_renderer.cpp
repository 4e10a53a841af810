#include "platform/host/terminal_renderer.h"

#include <term.h>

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

ScreenRenderer::Shown ScreenRenderer::Look(std::uint16_t cell, const ScreenView& view) const {
  const auto character = static_cast<std::uint8_t>(cell & 0xFF);
  if (cell == view.startCell) return {codepage::Cp437ToUnicode(character), CellStyle{}};
  const CellStyle style = StyleForAttribute(static_cast<std::uint8_t>(cell >> 8), view.model);
  return {style.hidden ? U' ' : codepage::Cp437ToUnicode(character), style};
}

void ScreenRenderer::MoveTo(int row, int column, std::string& out) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (const char* text = tiparm(strings_.cup.c_str(), row, column)) out += text;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void ScreenRenderer::Render(const ScreenView& view, std::string& out) {
  if (needClear_) {
    out += strings_.sgr0;
    out += strings_.clear;
    pen_ = CellStyle{};
    // Without a way to clear, every cell is drawn over whatever is there.
    shown_.fill(strings_.clear.empty() ? Shown{U'\0', CellStyle{}} : Shown{});
    cursorRow_ = cursorColumn_ = -1;
    needClear_ = false;
  }
  const int rowOffset = RowOffset(), columnOffset = ColumnOffset();
  for (int row = 0; row < ScreenRows; ++row) {
    const int terminalRow = row + rowOffset;
    if (terminalRow < 0 || terminalRow >= height_) continue;
    for (int column = 0; column < ScreenColumns; ++column) {
      const int terminalColumn = column + columnOffset;
      if (terminalColumn < 0 || terminalColumn >= width_) continue;
      const int index = row * ScreenColumns + column;
      const Shown want = Look(view.cells[index], view);
      if (shown_[index] == want) continue;
      MoveTo(terminalRow, terminalColumn, out);
      AppendStyleChange(out, pen_, want.style, view.model, strings_);
      pen_ = want.style;
      codepage::AppendUtf8(out, want.glyph);
      shown_[index] = want;
      // In the last column the terminal holds the cursor back for a wrap.
      if (++cursorColumn_ >= width_) cursorRow_ = cursorColumn_ = -1;
    }
  }
  RenderCursor(view.cursor, out);
}

void ScreenRenderer::RenderCursor(const CursorView& cursor, std::string& out) {
  const int row = cursor.row + RowOffset(), column = cursor.column + ColumnOffset();
  const bool visible =
      cursor.visible && row >= 0 && row < height_ && column >= 0 && column < width_;
  if (!visible) {
    if (cursorVisible_ != false) out += strings_.civis;
    cursorVisible_ = false;
    return;
  }
  MoveTo(row, column, out);
  if (cursorBlock_ != cursor.block && !strings_.ss.empty()) {
    // DECSCUSR: 1 blinking block, 3 blinking underline, as the PC blinks.
    if (const char* text = tiparm(strings_.ss.c_str(), cursor.block ? 1 : 3)) out += text;
    cursorBlock_ = cursor.block;
    cursorStyleSent_ = true;
  }
  if (cursorVisible_ != true) out += strings_.cnorm;
  cursorVisible_ = true;
}

}  // namespace host
