// SPDX-License-Identifier: MIT
// Lines are cut out of blocks as large as the platform's text read buffer
// rather than the 128-byte records a DOS text file uses: the lines read are
// the same, but on a host a quote near the end of a file of many megabytes is
// reached in a few hundred reads.
#include "viewer/text_file.h"

#include "platform/dos_files.h"
#include "viewer/text_lines.h"

namespace qot {

ShortString<255> LineBuffer;

namespace {

TextLineReader Reader;
platform::ReadBuffer Buffer{};
platform::FileHandle TextHandle = 0;
CodeLocation ReadSite{};  // where the line being read was asked for

std::uint16_t ReadBlock(void*, const std::uint8_t*& bytes) {
  std::uint16_t got = 0;
  CheckIo(platform::ReadFile(TextHandle, Buffer.bytes, Buffer.size, got), ReadSite);
  bytes = Buffer.bytes;
  return got;
}

}  // namespace

void OpenTextFile(std::string_view name, CodeLocation where) {
  CheckIo(platform::OpenFile(name, platform::OpenMode::ReadOnly, TextHandle), where);
  Buffer = platform::TextReadBuffer();
  Reader.Start(ReadBlock, nullptr);
}

void ReadTextLine(CodeLocation where) {
  ReadSite = where;
  LineBuffer.Clear();
  Reader.ReadLine(&LineBuffer);
}

void SkipTextLines(std::uint16_t count, CodeLocation where) {
  ReadSite = where;
  for (std::uint16_t i = 0; i < count; ++i) Reader.ReadLine(nullptr);
}

void CloseTextFile(CodeLocation where) { CheckIo(platform::CloseFile(TextHandle), where); }

}  // namespace qot
