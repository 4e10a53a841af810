// SPDX-License-Identifier: MIT
// Lines that are only passed over are scanned, never copied; the scan looks
// for the two bytes that end a line many bytes at a time.
#include "viewer/text_lines.h"

#include <bit>

#include "viewer/quote_file_format.h"

namespace qot {
namespace {

constexpr bool EndsLine(std::uint8_t byte) { return byte == CarriageReturn || byte == EndOfText; }

// Bit 7 of each byte of the result is set exactly where `word` holds a CR
// or a Ctrl-Z; every other bit is clear.
constexpr std::uint64_t LineEndBytes(std::uint64_t word) {
  constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t cr = word ^ 0x0D0D0D0D0D0D0D0Dull;
  const std::uint64_t eot = word ^ 0x1A1A1A1A1A1A1A1Aull;
  return ~(((cr & Low7) + Low7) | cr | Low7) | ~(((eot & Low7) + Low7) | eot | Low7);
}

// Eight bytes, the first in the lowest bits whatever the machine's order.
std::uint64_t LoadWord(const std::uint8_t* bytes) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
  return word;
}

// Index of the first CR or Ctrl-Z in block[from, to), or `to`. Chunks are
// first tested whole, without an early exit, so the compiler can test many
// bytes at once; in the chunk that holds a line end, eight bytes at a time.
std::uint16_t FindLineEnd(const std::uint8_t* block, std::uint16_t from, std::uint16_t to) {
  static_assert(CarriageReturn == 0x0D && EndOfText == 0x1A, "LineEndBytes looks for these two");
  constexpr int Chunk = 32;  // at most 255, so the count below cannot wrap
  const std::uint8_t* p = block + from;
  const std::uint8_t* const end = block + to;
  while (end - p >= Chunk) {
    std::uint8_t ends = 0;
    for (int i = 0; i < Chunk; ++i)
      ends = static_cast<std::uint8_t>(ends + (p[i] == CarriageReturn) + (p[i] == EndOfText));
    if (ends != 0) break;
    p += Chunk;
  }
  for (; end - p >= 8; p += 8)
    if (const std::uint64_t found = LineEndBytes(LoadWord(p)))
      return static_cast<std::uint16_t>(p - block + std::countr_zero(found) / 8);
  while (p < end && !EndsLine(*p)) ++p;
  return static_cast<std::uint16_t>(p - block);
}

}  // namespace

void TextLineReader::Start(TextBlockSource source, void* context) {
  source_ = source;
  context_ = context;
  block_ = nullptr;
  pos_ = 0;
  end_ = 0;
  ended_ = false;
}

// Makes bytes available at pos_; false at the end of the text.
bool TextLineReader::BytesAvailable() {
  if (pos_ < end_) return true;
  if (ended_) return false;
  const std::uint16_t got = source_(context_, block_);
  pos_ = 0;
  end_ = got;
  ended_ = got == 0;
  return got != 0;
}

std::uint32_t TextLineReader::ReadLine(ShortString<255>* line) {
  std::uint32_t length = 0;
  while (BytesAvailable()) {
    const std::uint16_t stop = FindLineEnd(block_, pos_, end_);
    if (line) {
      for (std::uint16_t i = pos_; i < stop && line->Length() < line->Capacity; ++i)
        line->Append(block_[i]);
    }
    const std::uint32_t piece = static_cast<std::uint32_t>(stop - pos_);
    length = length + piece < length ? UINT32_MAX : length + piece;
    pos_ = stop;
    if (stop == end_) continue;
    if (block_[stop] == EndOfText) break;  // stays in front of it for ever
    ++pos_;
    if (BytesAvailable() && block_[pos_] == LineFeed) ++pos_;
    break;
  }
  return length;
}

bool TextLineReader::Exhausted() { return !BytesAvailable() || block_[pos_] == EndOfText; }

}  // namespace qot
