// SPDX-License-Identifier: MIT
#pragma once
// A small model of an ANSI terminal for the renderer's tests: it applies the
// bytes the renderer sends (cursor placement, clearing, SGR, cursor
// visibility, the VT100 line-drawing set, UTF-8 or Latin-1 text) to a grid
// of cells, so a test can compare what the terminal would show cell by cell.

#include <codepage/cp437.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/terminal_capabilities.h"

namespace host::testing {

/// xterm's strings for the capabilities the renderer uses.
inline TerminalStrings XtermStrings() {
  TerminalStrings s;
  // The %i makes both numbers count from 1, so row 0, column 0 is sent as "1;1" and Control takes
  // the 1 off again.
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.clear = "\x1b[H\x1b[2J";
  s.sgr0 = "\x1b(B\x1b[m";
  // Colours 0 to 7 become 30 to 37 and 8 to 15 become 90 to 97: 12 is sent as 94, which Sgr reads
  // back as 94 - 90 + 8 = 12.
  s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  s.bold = "\x1b[1m";
  s.smul = "\x1b[4m";
  s.rev = "\x1b[7m";
  s.blink = "\x1b[5m";
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[?12l\x1b[?25h";
  s.ss = "\x1b[%p1%d q";
  s.se = "\x1b[2 q";
  return s;
}

/// An xterm with 256 colours that reports the mouse, as terminfo describes it.
inline TerminalTraits XtermTraits() {
  TerminalTraits t;
  t.known = true;
  t.name = "xterm-256color";
  t.strings = XtermStrings();
  t.colours = 256;
  t.mouse = true;
  return t;
}

// Also the type of the pen, so the defaults here are both an untouched cell and the state after
// SGR 0.
struct ModelCell {
  char32_t glyph = U' ';
  int fore = -1, back = -1;  ///< terminal colour numbers 0..15; -1 default; 0x1000000 + rgb direct
  bool bold = false, underline = false, reverse = false, blink = false;
};

/// How the model terminal reads text bytes.
enum class ModelText { Utf8, Latin1 };

class TerminalModel {
 public:
  TerminalModel(int width, int height, ModelText text = ModelText::Utf8)
      : width_(width), height_(height), cells_(width * height), text_(text) {}

  const ModelCell& At(int row, int column) const { return cells_[row * width_ + column]; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  int CursorStyle() const { return cursorStyle_; }
  int ControlBytesShown() const { return controlBytesShown_; }
  /// Text now shows in the line-drawing set.
  bool LineDrawing() const { return graphics_[shifted_ ? 1 : 0]; }

  void Apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Escape(bytes, i);
      } else if (b == 0x0e || b == 0x0f) {  // SO, SI: G1 or G0 in use
        shifted_ = b == 0x0e;
        ++i;
      } else if (b < 0x20 || b == 0x7f) {
        ++controlBytesShown_;
        ++i;
      } else if (text_ == ModelText::Latin1 || b < 0x80) {
        Put(LineDrawing() ? LineGlyph(static_cast<char>(b)) : char32_t{b});
        ++i;
      } else {
        std::size_t length = 1;
        const auto c = codepage::DecodeUtf8(bytes.substr(i), length);
        Put(c ? *c : U'?');
        i += length;
      }
    }
  }

 private:
  void Put(char32_t glyph) {
    // Cursor placement is not clipped, so a glyph sent outside the grid is dropped here.
    if (row_ >= 0 && row_ < height_ && column_ >= 0 && column_ < width_) {
      ModelCell cell = pen_;
      cell.glyph = glyph;
      cells_[row_ * width_ + column_] = cell;
    }
    // There is no wrapping: at the last column the cursor stays, and further glyphs overwrite that
    // cell.
    if (column_ < width_ - 1) ++column_;
  }

  // The VT100's line-drawing set: its letters as the lines they draw.
  static char32_t LineGlyph(char c) {
    const std::string_view letters = "jklmnqtuvwx";
    const std::u32string_view shapes = U"┘┐┌└┼─├┤┴┬│";
    const std::size_t at = letters.find(c);
    return at == std::string_view::npos ? char32_t(c) : shapes[at];
  }

  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (i + 2 < bytes.size() && (bytes[i + 1] == '(' || bytes[i + 1] == ')')) {
      // The character set G0 or G1 stands for: 0 the line-drawing set.
      graphics_[bytes[i + 1] == '(' ? 0 : 1] = bytes[i + 2] == '0';
      return i + 3;
    }
    std::size_t j = i + 2;
    std::string params;
    while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) params += bytes[j++];
    const char final = bytes[j];
    Control(params, final);
    return j + 1;
  }

  // Characters other than digits and semicolons are skipped: "?25" gives {25}, "1;" gives {1, 0}
  // and an empty string gives an empty list.
  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> numbers;
    int value = 0;
    bool any = false;
    for (const char c : params) {
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        any = true;
      } else if (c == ';') {
        numbers.push_back(value);
        value = 0;
        any = false;
      }
    }
    if (any || !numbers.empty()) numbers.push_back(value);
    return numbers;
  }

  void Control(const std::string& params, char final) {
    const std::vector<int> n = Numbers(params);
    if (final == 'H') {
      row_ = n.size() > 0 ? n[0] - 1 : 0;
      column_ = n.size() > 1 ? n[1] - 1 : 0;
    } else if (final == 'J') {
      ModelCell blank;
      blank.back = pen_.back;  // terminals clear in the current background
      for (ModelCell& cell : cells_) cell = blank;
    } else if (final == 'q') {
      cursorStyle_ = n.empty() ? 0 : n[0];
    } else if ((final == 'h' || final == 'l') && params == "?25") {
      cursorVisible_ = final == 'h';
    } else if (final == 'm') {
      Sgr(n.empty() ? std::vector<int>{0} : n);
    }
  }

  void Sgr(const std::vector<int>& n) {
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int v = n[k];
      if (v == 0)
        pen_ = ModelCell{};
      else if (v == 1)
        pen_.bold = true;
      else if (v == 4)
        pen_.underline = true;
      else if (v == 5)
        pen_.blink = true;
      else if (v == 7)
        pen_.reverse = true;
      else if (v >= 30 && v <= 37)
        pen_.fore = v - 30;
      else if (v >= 90 && v <= 97)
        pen_.fore = v - 90 + 8;
      else if (v >= 40 && v <= 47)
        pen_.back = v - 40;
      else if (v >= 100 && v <= 107)
        pen_.back = v - 100 + 8;
      else if (v == 39)
        pen_.fore = -1;
      else if (v == 49)
        pen_.back = -1;
      else if ((v == 38 || v == 48) && k + 4 < n.size() && n[k + 1] == 2) {
        (v == 38 ? pen_.fore : pen_.back) =
            0x1000000 + (n[k + 2] << 16) + (n[k + 3] << 8) + n[k + 4];
        // Skips the four numbers just used. For 38;2;255;128;0 the colour is 0x1FF8000; the added
        // 0x1000000 keeps direct black apart from colour 0.
        k += 4;
      }
    }
  }

  int width_, height_;
  std::vector<ModelCell> cells_;
  ModelCell pen_{};
  int row_ = 0, column_ = 0;
  bool cursorVisible_ = true;
  int cursorStyle_ = 0;
  int controlBytesShown_ = 0;
  ModelText text_;
  bool graphics_[2] = {false, false};
  bool shifted_ = false;
};

// What a cell of PC attribute `attribute` must look like, worked out from the
// attribute's bits rather than from the program's tables. The PC's colour
// bits are blue, green, red and intensity; the terminal's red, green, blue and
// bright. The VGA's text palette gives each colour bit two thirds of full
// strength and intensity the last third, except brown's green (a third).
inline int AnsiFromBits(int pc) { return ((pc >> 2) & 1) | (pc & 2) | ((pc & 1) << 2) | (pc & 8); }

inline int DirectFromBits(int pc) {
  const int third = (pc & 8) ? 0x55 : 0;
  const auto level = [&](int bit) { return ((pc & bit) ? 0xAA : 0) + third; };
  const int green = pc == 6 ? 0x55 : level(2);
  return 0x1000000 + (level(4) << 16) + (green << 8) + level(1);
}

inline ModelCell ExpectedLook(int a, ColourModel model) {
  ModelCell cell;
  const int fore = a & 0x0F, back = a >> 4;
  switch (model) {
    case ColourModel::Monochrome:
      if ((a & 0x77) == 0) break;  // hidden: a blank without any attribute
      cell.underline = (a & 0x07) == 0x01;
      cell.bold = (a & 0x08) != 0;
      cell.reverse = (a & 0x77) == 0x70;
      cell.blink = (a & 0x80) != 0;
      break;
    case ColourModel::Colours8:  // bright foregrounds bold, bright backgrounds dimmed
      cell.fore = AnsiFromBits(fore & 7);
      cell.back = AnsiFromBits(back & 7);
      cell.bold = fore >= 8;
      break;
    case ColourModel::Colours16:
      cell.fore = AnsiFromBits(fore);
      cell.back = AnsiFromBits(back);
      break;
    case ColourModel::Direct:
      cell.fore = DirectFromBits(fore);
      cell.back = DirectFromBits(back);
      break;
  }
  return cell;
}

inline std::string Describe(const ModelCell& c) {
  return "fore " + std::to_string(c.fore) + " back " + std::to_string(c.back) +
         (c.bold ? " bold" : "") + (c.underline ? " underline" : "") +
         (c.reverse ? " reverse" : "") + (c.blink ? " blink" : "");
}

}  // namespace host::testing
