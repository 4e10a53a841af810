/*
 * Holds text as lines of one-byte cells, and remembers for each cell the place in the quote it
 * came from. The bytes in shown_ and the places in from_ run in parallel and must keep equal
 * lengths; lines_ marks each line by its start and size in both. Text is added at the end only, so
 * a line must be opened before cells are put, grown or set. At leads from a cell back to a
 * location in the source file.
 */
#include "display_text.h"

namespace qotmake {

void DisplayText::Clear() {
  shown_.clear();
  from_.clear();
  lines_.clear();
}

void DisplayText::OpenLine(std::size_t source) { lines_.push_back({shown_.size(), 0, source}); }

// `other` must be a different object, since a vector cannot insert a range of its own elements.
void DisplayText::PutCells(const DisplayText& other, std::size_t line, std::size_t first,
                           std::size_t count) {
  const std::size_t at = other.lines_[line].start + first;
  shown_.append(other.shown_, at, count);
  from_.insert(from_.end(), other.from_.begin() + static_cast<std::ptrdiff_t>(at),
               other.from_.begin() + static_cast<std::ptrdiff_t>(at + count));
  lines_.back().size += count;
}

// The new cells are zero until the caller fills them through the two pointers, which hold only
// until the buffers next change size. A caller may grow by 10, fill 7 and give back 3 with Shrink.
std::uint8_t* DisplayText::Grow(std::size_t count, std::uint32_t*& from) {
  const std::size_t at = shown_.size();
  shown_.resize(at + count);
  from_.resize(at + count);
  lines_.back().size += count;
  from = from_.data() + at;
  return reinterpret_cast<std::uint8_t*>(shown_.data() + at);
}

void DisplayText::Shrink(std::size_t count) {
  shown_.resize(shown_.size() - count);
  from_.resize(from_.size() - count);
  lines_.back().size -= count;
}

void DisplayText::Set(std::size_t index, std::uint8_t shown, std::uint32_t from) {
  const std::size_t at = lines_.back().start + index;
  shown_[at] = static_cast<char>(shown);
  from_[at] = from;
}

SourceLocation DisplayText::At(std::size_t line, std::size_t index, const RawQuote& quote,
                               const std::string& file) const {
  const Line& l = lines_[line];
  if (l.size == 0) return quote.LineStart(file, l.source);
  if (index < l.size) return quote.Locate(file, from_[l.start + index]);
  // An index at or past the end gives the column just after the last cell: in a line of 5, index 5
  // or 9 gives cell 4's column plus one.
  SourceLocation after = quote.Locate(file, from_[l.start + l.size - 1]);
  ++after.column;
  return after;
}

void DisplayText::DropTrailingSpaces() {
  Line& last = lines_.back();
  while (last.size > 0 && shown_[last.start + last.size - 1] == ' ') --last.size;
  // The last line's cells end the buffers, so they shrink with it.
  shown_.resize(last.start + last.size);
  from_.resize(last.start + last.size);
}

void DisplayText::DropFront(std::size_t line, std::size_t count) {
  // The cut cells stay in the buffers, so the starts of later lines remain right: start 10 and
  // size 8, cut by 3, become 13 and 5.
  lines_[line].start += count;
  lines_[line].size -= count;
}

void DisplayText::DropLastLine() {
  const Line last = lines_.back();
  lines_.pop_back();
  if (last.start + last.size == shown_.size()) {
    shown_.resize(last.start);
    from_.resize(last.start);
  }
}

std::vector<std::string> DisplayText::ShownLines() const {
  std::vector<std::string> lines;
  lines.reserve(lines_.size());
  for (std::size_t l = 0; l < lines_.size(); ++l) lines.emplace_back(Shown(l));
  return lines;
}

}  // namespace qotmake
