// SPDX-License-Identifier: MIT
#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace qotmake {
namespace {

constexpr std::size_t Block = 1 << 16;
// What a refused line keeps of its start, for messages.
constexpr std::size_t LongStart = 256;

std::string_view DropCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::size_t BlockSource::Read(char* buffer, std::size_t size) {
  while (at_ == block_.size()) {
    block_.clear();
    at_ = 0;
    if (!NextBlock(block_)) return 0;
  }
  const std::size_t n = std::min(size, block_.size() - at_);
  block_.copy(buffer, n, at_);
  at_ += n;
  return n;
}

std::size_t StringSource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, text_.size());
  std::memcpy(buffer, text_.data(), n);
  text_.remove_prefix(n);
  return n;
}

LineReader::LineReader(ByteSource& source, std::size_t maxLine)
    : source_(source), maxLine_(maxLine), capacity_(maxLine + Block + 1) {}

void LineReader::Fill() {
  if (!buffer_) buffer_.reset(new char[capacity_]);
  // Move the unread bytes to the front first: they are less than a line, so
  // a block always fits after them.
  std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
  end_ -= start_;
  start_ = 0;
  const std::size_t got = source_.Read(buffer_.get() + end_, std::min(Block, capacity_ - end_));
  end_ += got;
  if (got == 0) ended_ = true;
}

bool LineReader::Next(TextLineView& line) {
  std::size_t searched = 0;    // bytes of the current line known to hold no line feed
  std::size_t passedOver = 0;  // bytes of a long line already dropped
  for (;;) {
    const char* data = buffer_.get();
    const std::size_t pending = end_ - start_;
    const void* feed = pending > searched
                           ? std::memchr(data + start_ + searched, '\n', pending - searched)
                           : nullptr;
    if (feed != nullptr || (ended_ && (pending > 0 || passedOver > 0))) {
      const std::size_t end =
          feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - data) : end_;
      const std::string_view text(data + start_, end - start_);
      start_ = feed != nullptr ? end + 1 : end;
      line.number = ++number_;
      sawCrLf_ = sawCrLf_ || (feed != nullptr && !text.empty() && text.back() == '\r');
      if (passedOver > 0) {
        line.length = passedOver + DropCarriageReturn(text).size();
        line.text = longStart_;
      } else {
        line.text = DropCarriageReturn(text);
        line.length = line.text.size();
      }
      return true;
    }
    if (ended_) return false;
    searched = pending;
    if (pending > maxLine_) {
      // Too long for any use: keep its start and drop the rest as it comes.
      if (passedOver == 0) longStart_.assign(data + start_, std::min(pending, LongStart));
      passedOver += pending;
      start_ = end_;
      searched = 0;
    }
    Fill();
  }
}

}  // namespace qotmake
