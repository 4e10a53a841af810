// Lines are cut out of large blocks rather than the 128-byte records a DOS
// text file uses: the lines read are the same, but a quote near the end of
// a file of many megabytes is reached in a few hundred reads. Lines that
// are only passed over are scanned, never copied.
#include "viewer/text_file.h"

#include "platform/dos_files.h"
#include "viewer/quote_file_format.h"

namespace qot {

ShortString<255> LineBuffer;

namespace {

constexpr std::uint16_t BlockSize = 32768;

std::uint8_t Block[BlockSize];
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

// Index of the first CR or Ctrl-Z in Block[from, to), or `to`. Whole chunks
// are tested without an early exit so the compiler can test many bytes at
// once; only the chunk that holds a line end is searched byte by byte.
std::uint16_t FindLineEnd(std::uint16_t from, std::uint16_t to) {
  constexpr std::uint16_t Chunk = 64;
  while (to - from >= Chunk) {
    std::uint8_t hit = 0;
    for (std::uint16_t i = 0; i < Chunk; ++i) {
      const std::uint8_t byte = Block[from + i];
      hit |= static_cast<std::uint8_t>((byte == CarriageReturn) | (byte == EndOfText));
    }
    if (hit) break;
    from = static_cast<std::uint16_t>(from + Chunk);
  }
  while (from < to && !EndsLine(Block[from])) ++from;
  return from;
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
