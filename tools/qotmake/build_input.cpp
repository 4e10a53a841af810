// SPDX-License-Identifier: MIT
#include "build_input.h"

#include <algorithm>
#include <cstdint>

#include "quote_file_reader.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The index's header: version 1 or 2, the count of quotes, the longest and
// the shortest, flags, then the delimiter character and three bytes of
// padding, all in network byte order. No text opens with its NUL bytes.
bool IsFortuneIndex(std::string_view head) {
  if (head.size() < 24) return false;
  const std::uint32_t version = BigEndian32(head, 0);
  const std::uint32_t flags = BigEndian32(head, 16);
  return (version == 1 || version == 2) && flags < 16 &&
         head.substr(21, 3) == std::string_view("\0\0\0", 3);
}

}  // namespace

InputKind KindOf(std::string_view head) {
  if (HasQuoteSignature(head)) return InputKind::QuoteFile;
  if (IsFortuneIndex(head)) return InputKind::FortuneIndex;
  if (head.find('\0') != std::string_view::npos) return InputKind::Binary;
  return InputKind::Source;
}

const char* RefusalOf(InputKind kind) {
  switch (kind) {
    case InputKind::FortuneIndex:
      return "it is the binary index of a fortune file (NAME.dat), not text; name the text "
             "file beside it";
    case InputKind::Binary:
      return "it holds NUL bytes: binary data, not text";
    default:
      return nullptr;
  }
}

PeekedSource::PeekedSource(ByteSource& source) : source_(source) {
  head_.resize(InputHeadBytes);
  std::size_t got = 0;
  while (got < head_.size()) {
    const std::size_t n = source_.Read(head_.data() + got, head_.size() - got);
    if (n == 0) {
      ended_ = true;
      break;
    }
    got += n;
  }
  head_.resize(got);
}

std::size_t PeekedSource::Read(char* buffer, std::size_t size) {
  if (given_ < head_.size()) {
    const std::size_t n = std::min(size, head_.size() - given_);
    head_.copy(buffer, n, given_);
    given_ += n;
    return n;
  }
  if (ended_) return 0;
  const std::size_t n = source_.Read(buffer, size);
  ended_ = n == 0 && size > 0;
  return n;
}

bool EndMarkTrimmed::NextBlock(std::string& block) {
  char bytes[4096];
  const std::size_t got = source_.Read(bytes, sizeof bytes);
  if (got == 0) return false;  // what is held is the end mark
  block.assign(held_, static_cast<char>(qot::EndOfText));
  block.append(bytes, got);
  const std::size_t kept = block.find_last_not_of(static_cast<char>(qot::EndOfText)) + 1;
  held_ = block.size() - kept;
  block.resize(kept);
  return true;
}

}  // namespace qotmake
