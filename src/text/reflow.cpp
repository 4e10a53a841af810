// SPDX-License-Identifier: MIT
#include "text/reflow.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qotmake {
namespace {

// The first space at or after `i` in `cells`, or its end: eight cells a
// step, since a loop cell by cell mispredicts its exit at every word.
std::size_t WordEnd(std::string_view cells, std::size_t i) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    for (; i + 8 <= cells.size(); i += 8) {
      std::uint64_t block;
      std::memcpy(&block, cells.data() + i, 8);
      block ^= ones * ' ';  // a space becomes a zero byte
      // The lowest byte flagged is the first zero byte (only bytes after a
      // zero byte can be flagged falsely).
      const std::uint64_t zeros = (block - ones) & ~block & highs;
      if (zeros != 0) return i + static_cast<std::size_t>(std::countr_zero(zeros) / 8);
    }
  }
  while (i < cells.size() && cells[i] != ' ') ++i;
  return i;
}

bool Indented(const DisplayText& text, std::size_t line) {
  return text.Width(line) > 0 && text.Shown(line)[0] == ' ';
}

std::size_t IndentOf(const DisplayText& text, std::size_t line) {
  const std::string_view shown = text.Shown(line);
  std::size_t n = 0;
  while (n < shown.size() && shown[n] == ' ') ++n;
  return n;
}

// Greedy filling of the words of lines [first, last) of `in` to `width`; the
// first output line opens with `indent` spaces, the others with `restIndent`.
void Fill(const DisplayText& in, std::size_t first, std::size_t last, std::size_t width,
          std::size_t indent, std::size_t restIndent, DisplayText& out) {
  bool firstLine = true;
  // The output line: room for a whole line's cells, written in place and
  // cut to what it holds when the next one opens.
  std::uint8_t* shown = nullptr;
  std::uint32_t* from = nullptr;
  std::size_t used = 0;
  // A new output line opens where the word of cell `index` of `line` came from.
  const auto open = [&](std::size_t line, std::size_t index) {
    if (shown != nullptr) out.Shrink(width - used);
    out.OpenLine(in.Source(line));
    shown = out.Grow(width, from);
    const std::uint32_t origin = index < in.Width(line) ? in.From(line, index) : 0;
    used = firstLine ? indent : restIndent;
    firstLine = false;
    for (std::size_t i = 0; i < used; ++i) shown[i] = ' ', from[i] = origin;
  };
  bool empty = true;  // no word on the output line yet
  open(first, 0);
  for (std::size_t l = first; l < last; ++l) {
    const std::string_view cells = in.Shown(l);
    const std::uint32_t* origins = in.Froms(l);
    std::size_t i = 0;
    while (i < cells.size()) {
      while (i < cells.size() && cells[i] == ' ') ++i;
      const std::size_t end = WordEnd(cells, i);
      if (end == i) break;
      std::size_t start = i;
      i = end;
      // A word wider than a whole line is cut into lines of its own.
      while (start < end) {
        const std::size_t taken = used + (empty ? 0 : 1);
        const std::size_t room = taken < width ? width - taken : 0;
        const std::size_t length = end - start;
        if (!empty && length > room) {
          open(l, start);
          empty = true;
          continue;
        }
        const std::size_t take = length <= room ? length : room;
        if (!empty) shown[used] = ' ', from[used++] = origins[start];
        if (take > 0) {
          std::memcpy(shown + used, cells.data() + start, take);
          std::memcpy(from + used, origins + start, take * sizeof *origins);
        }
        used += take;
        empty = false;
        start += take;
        if (start < end) {
          open(l, start);
          empty = true;
        }
      }
    }
  }
  out.Shrink(width - used);
  if (empty) out.DropLastLine();
}

bool AllFit(const DisplayText& text, std::size_t first, std::size_t last, std::size_t width) {
  for (std::size_t l = first; l < last; ++l)
    if (text.Width(l) > width) return false;
  return true;
}

// The indent kept on the lines `line` is broken into when it is a paragraph
// of its own that does not fit; 0 when the indent is dropped or it fits.
std::size_t KeptIndent(const DisplayText& text, std::size_t line, std::size_t width) {
  const std::size_t indent = IndentOf(text, line);
  if (indent == 0 || text.Width(line) - indent <= width) return 0;
  return indent * 2 <= width ? indent : 0;
}

// Line `line` of `in` as it stands, as the next line of `out`.
void CopyLine(const DisplayText& in, std::size_t line, DisplayText& out) {
  out.OpenLine(in.Source(line));
  out.PutCells(in, line, 0, in.Width(line));
}

}  // namespace

bool CompactReflowDiffers(const DisplayText& lines, std::size_t width) {
  if (width == 0) width = 1;
  for (std::size_t l = 0; l < lines.LineCount(); ++l)
    if (KeptIndent(lines, l, width) > 0) return true;
  return false;
}

void Reflow(const DisplayText& in, std::size_t width, bool compact, DisplayText& out) {
  if (width == 0) width = 1;
  out.Clear();
  std::size_t l = 0;
  while (l < in.LineCount()) {
    std::size_t end = l + 1;
    if (in.Width(l) > 0 && !Indented(in, l)) {
      while (end < in.LineCount() && in.Width(end) > 0 && !Indented(in, end)) ++end;
    }
    const std::size_t indent = IndentOf(in, l);
    if (AllFit(in, l, end, width)) {
      for (std::size_t k = l; k < end; ++k) CopyLine(in, k, out);
    } else if (indent > 0 && in.Width(l) - indent <= width) {
      // An indented line (an attribution) that fits once moved left: moved
      // just enough, so it stays one line.
      CopyLine(in, l, out);
      out.DropFront(out.LineCount() - 1, in.Width(l) - width);
    } else {
      const std::size_t first = indent > 0 ? KeptIndent(in, l, width) : 0;
      Fill(in, l, end, width, first, compact ? 0 : first, out);
    }
    l = end;
  }
}

}  // namespace qotmake
