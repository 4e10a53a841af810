// SPDX-License-Identifier: MIT
#include "viewer/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer_fixture.h"

namespace {

// Feeds small files through the simulated DOS and compares the lines the text reader returns with
// a table of expected lines. A pass adds the file, opens it, reads a fixed number of lines out of
// the shared LineBuffer and closes it. The same table then runs with shortened reads, with line
// skipping and with several block sizes, so one set of expectations covers them all. Later tests
// build their own content for line lengths, Ctrl-Z positions and reopening.
constexpr qot::CodeLocation Here{0x1234, 0x5678};

// Reads exactly `count` lines and never asks whether the file has ended, so the caller decides how
// far past the end to go. Each line is copied into a string at once because the next read reuses
// LineBuffer. The file is added as T.TXT but opened as t.txt, so the lookup has to ignore case.
std::vector<std::string> ReadLines(const std::string& content, std::size_t count) {
  sim::AddFile("T.TXT", content);
  qot::OpenTextFile("t.txt", Here);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) {
    qot::ReadTextLine(Here);
    lines.emplace_back(qot::LineBuffer.View());
  }
  qot::CloseTextFile(Here);
  return lines;
}

struct TextCase {
  const char* what;
  std::string content;
  std::vector<std::string> lines;  // then every later read is empty
};

// The long cases put the CR at offset 32767 or 32768, counted from zero, so a line end falls on
// either side of a 32768-byte boundary. The first Ctrl-Z literal is split in two because a hex
// escape takes all hex digits that follow, and the `c` would otherwise join it.
std::vector<TextCase> TextCases() {
  // The longest line that is kept: 300 x's, CR LF and y must read as these 255 characters and then
  // "y".
  const std::string x255(255, 'x');
  return {
      {"CR, CR LF and LF alone", "a\rb\r\nc\n\nd", {"a", "b", "c\n\nd"}},
      {"only one LF belongs to the line end", "a\r\n\nb\r", {"a", "\nb"}},
      {"two CRs give an empty line", "a\r\rb", {"a", "", "b"}},
      {"LF at the start of the file is a character", "\na\r\n", {"\na"}},
      {"Ctrl-Z ends the text for ever",
       "a\rb\x1A"
       "c\rd\r",
       {"a", "b"}},
      {"Ctrl-Z after a CR", "a\r\x1A\nb\r", {"a"}},
      {"Ctrl-Z in place of the LF", "a\r\x1A", {"a"}},
      {"line over 255 is cut and the rest skipped", std::string(300, 'x') + "\r\ny", {x255, "y"}},
      {"line of exactly 255", x255 + "\ry", {x255, "y"}},
      {"Ctrl-Z inside the skipped rest", std::string(300, 'x') + "\x1A\r\ny", {x255}},
      {"empty file", "", {}},
      {"last line needs no line end", "a\r\nb", {"a", "b"}},
      {"LF-only file is one long line", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}},
      {"CR LF at the end of a block", std::string(32767, 'x') + "\r\ny", {x255, "y"}},
      {"CR first in the second block", std::string(32768, 'x') + "\r\ny", {x255, "y"}},
      {"LF first in the second block",
       std::string(32766, 'a') + "b\r\nz\r",
       {std::string(255, 'a'), "z"}},
      {"Ctrl-Z first in the second block", std::string(32767, 'x') + "\r\x1Ay", {x255}},
      {"all byte values but the line ends are characters",
       "\x01\x02\x7F\x80\xFF\x0B\x0C\r",
       {"\x01\x02\x7F\x80\xFF\x0B\x0C"}},
  };
}

class TextFile : public viewer_test::SimTest {};

TEST_F(TextFile, ReadsLinesByTheTextConventions) {
  for (const TextCase& c : TextCases()) {
    sim::ResetDos();
    std::vector<std::string> expected = c.lines;
    // resize appends empty strings. For the text with a, b, Ctrl-Z, c and d the list becomes a, b
    // and three empties, so c or d turning up after the Ctrl-Z would fail.
    expected.resize(c.lines.size() + 3);  // reads past the end give empty lines
    EXPECT_EQ(ReadLines(c.content, expected.size()), expected) << c.what;
  }
}

TEST_F(TextFile, ReadsTheSameLinesWhenReadsDeliverFewBytes) {
  for (const TextCase& c : TextCases()) {
    // Keeps the content shorter than the total the 200 shortened reads can deliver, about 400
    // bytes.
    if (c.content.size() > 100) continue;
    sim::ResetDos();
    // The sizes cycle through 2, 3 and 1 bytes, so a CR and its LF are often delivered by
    // different reads.
    for (int nth = 1; nth <= 200; ++nth)
      sim::ShortenRead(nth, static_cast<std::uint16_t>(1 + nth % 3));
    std::vector<std::string> expected = c.lines;
    expected.resize(c.lines.size() + 2);
    EXPECT_EQ(ReadLines(c.content, expected.size()), expected) << c.what;
  }
}

TEST_F(TextFile, SkippingLinesLandsWhereReadingWould) {
  for (const TextCase& c : TextCases()) {
    const std::size_t total = c.lines.size() + 2;
    for (std::size_t skip = 0; skip < total; ++skip) {
      sim::ResetDos();
      // The reference comes from reading the same content line by line. Two more lines than the
      // case holds are read, so skipping past the end is compared too.
      const std::vector<std::string> all = ReadLines(c.content, total);
      sim::ResetDos();
      sim::AddFile("T.TXT", c.content);
      qot::OpenTextFile("T.TXT", Here);
      // A marker that must survive the skip: SkipTextLines moves the file position but leaves
      // LineBuffer as it was.
      qot::LineBuffer = std::string_view("kept");
      qot::SkipTextLines(static_cast<std::uint16_t>(skip), Here);
      EXPECT_EQ(qot::LineBuffer.View(), "kept") << c.what;
      qot::ReadTextLine(Here);
      EXPECT_EQ(std::string(qot::LineBuffer.View()), all[skip])
          << c.what << ", after skipping " << skip;
      qot::CloseTextFile(Here);
    }
  }
}

// The platform decides the block size: a DOS build reads a few KiB at a
// time. Every case reads the same with block boundaries falling anywhere.
TEST_F(TextFile, ReadsTheSameLinesWithAnyBlockSize) {
  // With blocks of one byte a CR is always the last byte of its block, so the LF belonging to it
  // can be found only in the next one.
  for (const std::uint16_t size : {1, 2, 7, 64, 4096}) {
    for (const TextCase& c : TextCases()) {
      sim::ResetDos();
      sim::SetTextReadBufferSize(size);
      std::vector<std::string> expected = c.lines;
      expected.resize(c.lines.size() + 2);
      EXPECT_EQ(ReadLines(c.content, expected.size()), expected)
          << c.what << ", blocks of " << size;
    }
  }
}

// Line ends at every offset within a block's scan steps: lines of 0..299
// characters, ended in turn by CR LF and CR alone.
TEST_F(TextFile, FindsLineEndsAtEveryOffset) {
  std::string content;
  std::vector<std::string> expected;
  for (std::size_t length = 0; length < 300; ++length) {
    // The letter changes with the length, so a lost or repeated line cannot pass for its
    // neighbour.
    const std::string line(length, static_cast<char>('a' + length % 26));
    // Odd lengths end in CR alone, even ones, zero included, in CR LF. The whole content is 45,300
    // bytes.
    content += line + (length % 2 ? "\r" : "\r\n");
    expected.push_back(line.substr(0, 255));
  }
  expected.resize(expected.size() + 2);
  EXPECT_EQ(ReadLines(content, expected.size()), expected);
}

TEST_F(TextFile, StopsAtCtrlZWhereverItStands) {
  std::string line;
  // Uses the codes 48 to 111, none of which is CR, LF or Ctrl-Z.
  for (int i = 0; i < 100; ++i) line += static_cast<char>('0' + i % 64);
  const std::string text = line + "\r\nnext\r\n";
  for (std::size_t at = 0; at <= line.size() + 1; ++at) {  // up to the CR and the LF
    sim::ResetDos();
    std::string content = text;
    content[at] = '\x1A';
    // At 100 the Ctrl-Z replaces the CR and at 101 the LF; substr stops at the end of the line, so
    // both expect all 100 characters. At 0 even the first line is empty.
    const std::vector<std::string> expected = {line.substr(0, at), "", "", ""};
    EXPECT_EQ(ReadLines(content, 4), expected) << "Ctrl-Z at " << at;
  }
}

TEST_F(TextFile, ReopeningStartsAtTheFirstLineAgain) {
  sim::AddFile("T.TXT", "first\r\nsecond\r\n");
  qot::OpenTextFile("T.TXT", Here);
  qot::ReadTextLine(Here);
  qot::ReadTextLine(Here);
  qot::CloseTextFile(Here);
  // Both lines were already consumed, so getting "first" again shows that nothing of the earlier
  // position or buffered text carries over.
  qot::OpenTextFile("T.TXT", Here);
  qot::ReadTextLine(Here);
  EXPECT_EQ(qot::LineBuffer.View(), "first");
  qot::CloseTextFile(Here);
  EXPECT_EQ(sim::OpenHandleCount(), 0);
}

}  // namespace
