// SPDX-License-Identifier: MIT
#pragma once
// A small model of an ANSI terminal for the renderer's tests: it applies the
// bytes the renderer sends (cursor placement, clearing, SGR, cursor
// visibility, UTF-8 text) to a grid of cells, so a test can compare what the
// terminal would show cell by cell.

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
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.clear = "\x1b[H\x1b[2J";
  s.sgr0 = "\x1b(B\x1b[m";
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

struct ModelCell {
  char32_t glyph = U' ';
  int fore = -1, back = -1;  ///< terminal colour numbers 0..15; -1 default; 0x1000000 + rgb direct
  bool bold = false, underline = false, reverse = false, blink = false;
};

class TerminalModel {
 public:
  TerminalModel(int width, int height) : width_(width), height_(height), cells_(width * height) {}

  const ModelCell& At(int row, int column) const { return cells_[row * width_ + column]; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  int CursorStyle() const { return cursorStyle_; }
  int ControlBytesShown() const { return controlBytesShown_; }

  void Apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Escape(bytes, i);
      } else if (b < 0x20 || b == 0x7f) {
        ++controlBytesShown_;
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
    if (row_ >= 0 && row_ < height_ && column_ >= 0 && column_ < width_) {
      ModelCell cell = pen_;
      cell.glyph = glyph;
      cells_[row_ * width_ + column_] = cell;
    }
    if (column_ < width_ - 1) ++column_;
  }

  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (i + 1 < bytes.size() && bytes[i + 1] == '(') return i + 3;  // character set choice
    std::size_t j = i + 2;
    std::string params;
    while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) params += bytes[j++];
    const char final = bytes[j];
    Control(params, final);
    return j + 1;
  }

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
};

}  // namespace host::testing
