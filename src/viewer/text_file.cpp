// Lines are cut out of blocks as large as the platform's text read buffer
// rather than the 128-byte records a DOS text file uses: the lines read are
// the same, but on a host a quote near the end of a file of many megabytes is
// reached in a few hundred reads. Lines that are only passed over are
// scanned, never copied.
#include "viewer/text_file.h"

#include <bit>

#include "platform/dos_files.h"
#include "viewer/quote_file_format.h"

namespace qot {

ShortString<255> LineBuffer;

namespace {

std::uint8_t* Block = nullptr;
std::uint16_t BlockSize = 0;
std::uint16_t BlockPos = 0;
std::uint16_t BlockEnd = 0;
bool FileEnded = false;  // a read has given 0 bytes: nothing more to come
platform::FileHandle TextHandle = 0;

// Makes bytes available at BlockPos; false at the end of the file.
bool BytesAvailable(CodeLocation where) {
  if (BlockPos < BlockEnd) return true;
  if (FileEnded) return false;
  std::uint16_t got = 0;
  CheckIo(platform::ReadFile(TextHandle, Block, BlockSize, got), where);
  BlockPos = 0;
  BlockEnd = got;
  FileEnded = got == 0;
  return got != 0;
}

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

// Index of the first CR or Ctrl-Z in Block[from, to), or `to`. Chunks are
// first tested whole, without an early exit, so the compiler can test many
// bytes at once; in the chunk that holds a line end, eight bytes at a time.
std::uint16_t FindLineEnd(std::uint16_t from, std::uint16_t to) {
  static_assert(CarriageReturn == 0x0D && EndOfText == 0x1A, "LineEndBytes looks for these two");
  constexpr int Chunk = 32;  // at most 255, so the count below cannot wrap
  const std::uint8_t* p = Block + from;
  const std::uint8_t* const end = Block + to;
  while (end - p >= Chunk) {
    std::uint8_t ends = 0;
    for (int i = 0; i < Chunk; ++i)
      ends = static_cast<std::uint8_t>(ends + (p[i] == CarriageReturn) + (p[i] == EndOfText));
    if (ends != 0) break;
    p += Chunk;
  }
  for (; end - p >= 8; p += 8)
    if (const std::uint64_t found = LineEndBytes(LoadWord(p)))
      return static_cast<std::uint16_t>(p - Block + std::countr_zero(found) / 8);
  while (p < end && !EndsLine(*p)) ++p;
  return static_cast<std::uint16_t>(p - Block);
}

void KeepBytes(ShortString<255>& line, std::uint16_t from, std::uint16_t to) {
  for (std::uint16_t i = from; i < to && line.Length() < line.Capacity; ++i) line.Append(Block[i]);
}

// Reads one line, into `line` when it is given.
void ScanLine(ShortString<255>* line, CodeLocation where) {
  while (BytesAvailable(where)) {
    const std::uint16_t stop = FindLineEnd(BlockPos, BlockEnd);
    if (line) KeepBytes(*line, BlockPos, stop);
    BlockPos = stop;
    if (stop == BlockEnd) continue;
    if (Block[stop] == EndOfText) return;  // stays in front of it for ever
    ++BlockPos;
    if (BytesAvailable(where) && Block[BlockPos] == LineFeed) ++BlockPos;
    return;
  }
}

}  // namespace

void OpenTextFile(std::string_view name, CodeLocation where) {
  CheckIo(platform::OpenFile(name, platform::OpenMode::ReadOnly, TextHandle), where);
  const platform::ReadBuffer buffer = platform::TextReadBuffer();
  Block = buffer.bytes;
  BlockSize = buffer.size;
  BlockPos = 0;
  BlockEnd = 0;
  FileEnded = false;
}

void ReadTextLine(CodeLocation where) {
  LineBuffer.Clear();
  ScanLine(&LineBuffer, where);
}

void SkipTextLines(std::uint16_t count, CodeLocation where) {
  for (std::uint16_t i = 0; i < count; ++i) ScanLine(nullptr, where);
}

void CloseTextFile(CodeLocation where) { CheckIo(platform::CloseFile(TextHandle), where); }

}  // namespace qot
