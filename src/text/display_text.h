// SPDX-License-Identifier: MIT
#pragma once
// The display lines of one quote in the making: each cell a shown code page
// 437 byte and the place in the quote's source text of the character it came
// from, for diagnostics. Every line's cells stand in one buffer that is kept
// from quote to quote, so converting a quote allocates nothing once warm.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/diagnostic.h"
#include "text/raw_quote.h"

namespace qotmake {

class DisplayText {
 public:
  /// Removes every line, keeping the buffers.
  void Clear();
  /// Opens an empty line after the last; `source` is the 0-based index of
  /// the quote's source line it stands for while it has no cells.
  void OpenLine(std::size_t source);
  /// Appends a cell to the last line; `from` is an offset in RawQuote::text.
  void Put(std::uint8_t shown, std::uint32_t from) {
    if (size_ == capacity_) Reserve(size_ + 1);
    shown_[size_] = shown;
    from_[size_++] = from;
    ++lines_.back().size;
  }
  /// Appends cells [first, first + count) of `line` of `other` to the last line.
  void PutCells(const DisplayText& other, std::size_t line, std::size_t first, std::size_t count);
  /// Makes room for `count` more cells on the last line and returns where
  /// they go; Shrink gives back what was not used.
  std::uint8_t* Grow(std::size_t count, std::uint32_t*& from);
  void Shrink(std::size_t count);
  /// Replaces cell `index` of the last line.
  void Set(std::size_t index, std::uint8_t shown, std::uint32_t from);

  std::size_t LineCount() const { return lines_.size(); }
  /// The shown bytes of `line`.
  std::string_view Shown(std::size_t line) const {
    return {reinterpret_cast<const char*>(shown_.get()) + lines_[line].start, lines_[line].size};
  }
  std::size_t Width(std::size_t line) const { return lines_[line].size; }
  /// The index of the source line `line` stands for.
  std::size_t Source(std::size_t line) const { return lines_[line].source; }
  /// Where cell `index` of `line` came from (an offset in RawQuote::text).
  std::uint32_t From(std::size_t line, std::size_t index) const {
    return from_[lines_[line].start + index];
  }
  /// Where each cell of `line` came from, Width(line) of them.
  const std::uint32_t* Froms(std::size_t line) const { return from_.get() + lines_[line].start; }
  /// The source place of cell `index` of `line`: past its last cell, the
  /// column after; on an empty line, the start of its source line.
  SourceLocation At(std::size_t line, std::size_t index, const RawQuote& quote,
                    const std::string& file) const;

  /// Drops the spaces that end the last line.
  void DropTrailingSpaces();
  /// Drops the first `count` cells of `line`.
  void DropFront(std::size_t line, std::size_t count);
  /// Drops the last line.
  void DropLastLine();

  /// Every line's shown bytes, for tests and tools.
  std::vector<std::string> ShownLines() const;

 private:
  struct Line {
    std::size_t start = 0;   // of its first cell in shown_ and from_
    std::size_t size = 0;    // cells
    std::size_t source = 0;  // index of its source line
  };
  // Room for at least `cells` cells, the ones held kept.
  void Reserve(std::size_t cells);

  // Plain arrays rather than containers: cells are written in place, and
  // growing a line by a whole line's room must not clear it first.
  std::unique_ptr<std::uint8_t[]> shown_;
  std::unique_ptr<std::uint32_t[]> from_;
  std::size_t size_ = 0;  // cells held, every line's and the gaps between
  std::size_t capacity_ = 0;
  std::vector<Line> lines_;
};

}  // namespace qotmake
