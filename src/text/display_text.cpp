// SPDX-License-Identifier: MIT
#include "text/display_text.h"

#include <algorithm>
#include <cstring>

namespace qotmake {

// Keeps lines of text in two parallel buffers, one with the shown bytes and one with the source
// position of each, so that At can lead any cell back to its place in the input. A line is a start
// and a size within both buffers. Cells are added to the last line, so OpenLine must come before
// PutCells or Grow.
void DisplayText::Reserve(std::size_t cells) {
  if (cells <= capacity_) return;
  // At least doubling keeps repeated appends cheap: with capacity 256, a request for 300 gives
  // 512.
  const std::size_t capacity = std::max({cells, capacity_ * 2, std::size_t{256}});
  auto shown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  auto from = std::make_unique_for_overwrite<std::uint32_t[]>(capacity);
  if (size_ > 0) {
    std::memcpy(shown.get(), shown_.get(), size_);
    std::memcpy(from.get(), from_.get(), size_ * sizeof(std::uint32_t));
  }
  shown_ = std::move(shown);
  from_ = std::move(from);
  capacity_ = capacity;
}

// The buffers and their capacity stay for reuse.
void DisplayText::Clear() {
  size_ = 0;
  lines_.clear();
}

void DisplayText::OpenLine(std::size_t source) { lines_.push_back({size_, 0, source}); }

void DisplayText::PutCells(const DisplayText& other, std::size_t line, std::size_t first,
                           std::size_t count) {
  if (count == 0) return;
  Reserve(size_ + count);
  // Looked up after Reserve, which may replace the buffers, so `other` may be this same object.
  const std::size_t at = other.lines_[line].start + first;
  std::memcpy(shown_.get() + size_, other.shown_.get() + at, count);
  std::memcpy(from_.get() + size_, other.from_.get() + at, count * sizeof(std::uint32_t));
  size_ += count;
  lines_.back().size += count;
}

// The new cells are uninitialised until the caller fills both arrays; the pointers hold only until
// a later Reserve reallocates.
std::uint8_t* DisplayText::Grow(std::size_t count, std::uint32_t*& from) {
  Reserve(size_ + count);
  const std::size_t at = size_;
  size_ += count;
  lines_.back().size += count;
  from = from_.get() + at;
  return shown_.get() + at;
}

void DisplayText::Shrink(std::size_t count) {
  size_ -= count;
  lines_.back().size -= count;
}

// `index` counts from the start of the last line and is not checked.
void DisplayText::Set(std::size_t index, std::uint8_t shown, std::uint32_t from) {
  const std::size_t at = lines_.back().start + index;
  shown_[at] = shown;
  from_[at] = from;
}

SourceLocation DisplayText::At(std::size_t line, std::size_t index, const RawQuote& quote,
                               const std::string& file) const {
  const Line& l = lines_[line];
  // An empty line has no cell to look up, so its own source number gives the place.
  if (l.size == 0) return quote.LineStart(file, l.source);
  if (index < l.size) return quote.Locate(file, from_[l.start + index]);
  // Any index past the end gives the column just after the last cell: in a line of 5, both 5 and 9
  // do.
  SourceLocation after = quote.Locate(file, from_[l.start + l.size - 1]);
  ++after.column;
  return after;
}

void DisplayText::DropTrailingSpaces() {
  Line& last = lines_.back();
  while (last.size > 0 && shown_[last.start + last.size - 1] == ' ') --last.size;
  // The last line's cells end the buffers, so they shrink with it.
  size_ = last.start + last.size;
}

// No cells move; `count` must not exceed the line's size, which is unsigned.
void DisplayText::DropFront(std::size_t line, std::size_t count) {
  lines_[line].start += count;
  lines_[line].size -= count;
}

void DisplayText::DropLastLine() {
  const Line last = lines_.back();
  lines_.pop_back();
  if (last.start + last.size == size_) size_ = last.start;
}

std::vector<std::string> DisplayText::ShownLines() const {
  std::vector<std::string> lines;
  lines.reserve(lines_.size());
  for (std::size_t l = 0; l < lines_.size(); ++l) lines.emplace_back(Shown(l));
  return lines;
}

}  // namespace qotmake
