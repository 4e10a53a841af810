#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace qotmake {
namespace {

constexpr std::size_t kBlock = 1 << 16;
// What a refused line keeps of its start, for messages.
constexpr std::size_t kLongStart = 256;

std::string_view DropCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::size_t StringSource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, text_.size());
  std::memcpy(buffer, text_.data(), n);
  text_.remove_prefix(n);
  return n;
}

LineReader::LineReader(ByteSource& source, std::size_t maxLine)
    : source_(source), maxLine_(maxLine) {
  buffer_.reserve(maxLine + kBlock + 1);
}

bool LineReader::Fill() {
  if (ended_) return false;
  // Move the unread bytes to the front first, so the buffer never grows
  // past one line and one block.
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kBlock);
  const std::size_t got = source_.Read(buffer_.data() + old, kBlock);
  buffer_.resize(old + got);
  if (got == 0) ended_ = true;
  return got > 0;
}

bool LineReader::Next(TextLineView& line) {
  std::size_t searched = 0;    // bytes of the current line known to hold no line feed
  std::size_t passedOver = 0;  // bytes of a long line already dropped
  for (;;) {
    const char* from = buffer_.data() + start_ + searched;
    const std::size_t pending = buffer_.size() - start_;
    const void* feed = std::memchr(from, '\n', pending - searched);
    if (feed != nullptr || (ended_ && pending > 0) || (ended_ && passedOver > 0)) {
      const std::size_t end =
          feed != nullptr
              ? static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data())
              : buffer_.size();
      std::string_view text(buffer_.data() + start_, end - start_);
      start_ = feed != nullptr ? end + 1 : end;
      line.number = ++number_;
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
      if (passedOver == 0) longStart_.assign(buffer_.data() + start_, kLongStart);
      passedOver += pending;
      start_ = buffer_.size();
      searched = 0;
    }
    Fill();
  }
}

}  // namespace qotmake
