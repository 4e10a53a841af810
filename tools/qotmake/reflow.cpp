#include "reflow.h"

namespace qotmake {
namespace {

bool Indented(const TextLine& line) { return !line.cells.empty() && line.cells[0].shown == ' '; }

std::size_t IndentOf(const TextLine& line) {
  std::size_t n = 0;
  while (n < line.cells.size() && line.cells[n].shown == ' ') ++n;
  return n;
}

// Greedy filling of the words of lines [first, last) to `width`; the first
// output line opens with `indent` spaces, the others with `restIndent`.
void Fill(const std::vector<TextLine>& lines, std::size_t first, std::size_t last,
          std::size_t width, std::size_t indent, std::size_t restIndent,
          std::vector<TextLine>& out) {
  TextLine current;
  bool firstLine = true;
  const auto open = [&](const Cell& from) {
    current = TextLine{};
    current.cells.reserve(width);  // a line is refilled to at most `width` cells
    current.where = lines[first].where;
    current.where.line = from.line;
    const std::size_t spaces = firstLine ? indent : restIndent;
    firstLine = false;
    for (std::size_t i = 0; i < spaces; ++i) current.cells.push_back({' ', from.column, from.line});
  };
  bool empty = true;  // no word on `current` yet
  open(lines[first].cells.empty() ? Cell{} : lines[first].cells[0]);
  for (std::size_t l = first; l < last; ++l) {
    const std::vector<Cell>& cells = lines[l].cells;
    std::size_t i = 0;
    while (i < cells.size()) {
      while (i < cells.size() && cells[i].shown == ' ') ++i;
      std::size_t end = i;
      while (end < cells.size() && cells[end].shown != ' ') ++end;
      if (end == i) break;
      std::size_t start = i;
      i = end;
      // A word wider than a whole line is cut into lines of its own.
      while (start < end) {
        const std::size_t used = current.cells.size() + (empty ? 0 : 1);
        const std::size_t room = used < width ? width - used : 0;
        const std::size_t length = end - start;
        if (!empty && length > room) {
          out.push_back(std::move(current));
          open(cells[start]);
          empty = true;
          continue;
        }
        const std::size_t take = length <= room ? length : room;
        if (!empty) current.cells.push_back({' ', cells[start].column, cells[start].line});
        current.cells.insert(current.cells.end(),
                             cells.begin() + static_cast<std::ptrdiff_t>(start),
                             cells.begin() + static_cast<std::ptrdiff_t>(start + take));
        empty = false;
        start += take;
        if (start < end) {
          out.push_back(std::move(current));
          open(cells[start]);
          empty = true;
        }
      }
    }
  }
  if (!empty) out.push_back(std::move(current));
}

bool AllFit(const std::vector<TextLine>& lines, std::size_t first, std::size_t last,
            std::size_t width) {
  for (std::size_t l = first; l < last; ++l)
    if (lines[l].cells.size() > width) return false;
  return true;
}

// The indent kept on the lines `line` is broken into when it is a paragraph
// of its own that does not fit; 0 when the indent is dropped or it fits.
std::size_t KeptIndent(const TextLine& line, std::size_t width) {
  const std::size_t indent = IndentOf(line);
  if (indent == 0 || line.cells.size() - indent <= width) return 0;
  return indent * 2 <= width ? indent : 0;
}

}  // namespace

bool CompactReflowDiffers(const std::vector<TextLine>& lines, std::size_t width) {
  if (width == 0) width = 1;
  for (const TextLine& line : lines)
    if (KeptIndent(line, width) > 0) return true;
  return false;
}

std::vector<TextLine> Reflow(std::vector<TextLine> lines, std::size_t width, bool compact) {
  if (width == 0) width = 1;
  std::vector<TextLine> out;
  out.reserve(lines.size());
  std::size_t l = 0;
  while (l < lines.size()) {
    std::size_t end = l + 1;
    if (!lines[l].cells.empty() && !Indented(lines[l])) {
      while (end < lines.size() && !lines[end].cells.empty() && !Indented(lines[end])) ++end;
    }
    const std::size_t indent = IndentOf(lines[l]);
    if (AllFit(lines, l, end, width)) {
      for (std::size_t k = l; k < end; ++k) out.push_back(std::move(lines[k]));
    } else if (indent > 0 && lines[l].cells.size() - indent <= width) {
      // An indented line (an attribution) that fits once moved left: moved
      // just enough, so it stays one line.
      TextLine& line = lines[l];
      const std::size_t drop = line.cells.size() - width;
      line.cells.erase(line.cells.begin(), line.cells.begin() + static_cast<std::ptrdiff_t>(drop));
      out.push_back(std::move(line));
    } else {
      const std::size_t first = indent > 0 ? KeptIndent(lines[l], width) : 0;
      Fill(lines, l, end, width, first, compact ? 0 : first, out);
    }
    l = end;
  }
  return out;
}

}  // namespace qotmake
