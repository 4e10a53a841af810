// SPDX-License-Identifier: MIT
// The host's program services: the argument text, console bytes, standard
// output, the window heap and the clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host/host_memory.h"
#include "platform/host/host_program.h"
#include "platform/memory.h"
#include "platform/program.h"

namespace {

// One argument vector and the text the program should see; argv[0] never appears in that text.
struct JoinCase {
  std::vector<const char*> argv;  // argv[0] is the program
  std::string expected;
};

TEST(ArgumentText, JoinsTheArgumentsWithSingleSpaces) {
  // The text holds at most 255 characters: "a" and a space take 2, so 253 of the 300 x's remain
  // and the rest is cut. The string must outlive the table, which keeps only a pointer to it.
  const std::string longArgument(300, 'x');
  const std::vector<JoinCase> cases = {
      {{"qotview"}, ""},
      {{"qotview", "/ZQ"}, "/ZQ"},
      {{"qotview", "/zq", "famous"}, "/zq famous"},
      {{"qotview", "/ZQ", "", "b"}, "/ZQ  b"},  // an empty argument keeps its place
      {{"qotview", "/ZQ", "two words"}, "/ZQ two words"},
      {{"qotview", "a", longArgument.c_str()}, "a " + std::string(253, 'x')},
      {{}, ""},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.expected);
    // The vector has no null pointer after its last argument, so the count alone marks the end.
    // The empty row passes a count of 0, with not even a program name to skip.
    const auto text = host::JoinArguments(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(text.View(), c.expected);
  }
}

// The host stores the text and the platform side reads it back, with case and backslashes kept.
TEST(ArgumentText, SetArgumentsIsWhatTheProgramReads) {
  const char* argv[] = {"qotview", "/ZQ", "C:\\DATA\\Famous.TXT"};
  host::SetArguments(3, argv);
  EXPECT_EQ(platform::ArgumentText().View(), "/ZQ C:\\DATA\\Famous.TXT");
}

struct GlyphCase {
  std::string text;
  std::string expected;  // UTF-8 before the line feed
};

TEST(ConsoleBytes, EveryByteBecomesItsGlyph) {
  // The row starting with NUL gives its length, 5, or the string would end up empty. NUL shows as
  // a space, and a carriage return and a line feed inside the text become glyphs rather than line
  // breaks.
  const std::vector<GlyphCase> cases = {
      {"I cannot find the file Famous.QOT", "I cannot find the file Famous.QOT"},
      {"\x1B[2J", "←[2J"},  // an escape sequence in a name stays harmless
      {std::string("\0\x07\x0D\x0A\x7F", 5), " •♪◙⌂"},
      {"\x9B\x90\xC9\xCD\xBB", "¢É╔═╗"},
      {"", ""},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(host::ConsoleLineBytes(c.text, host::TerminalCharacters{}), c.expected + "\n");
  }
}

// Outside UTF-8 a message is in the locale's set: the lines in ASCII (a
// plain line has no line-drawing set), a letter the set lacks as ?.
TEST(ConsoleBytes, OutsideUtf8TheLocalesCharacters) {
  // In code page 437 these are é, the left arrow, £ and three double-line pieces. ASCII has
  // neither letter nor pound sign, while ISO-8859-1 has them at E9h and A3h; the arrow is ? in
  // both.
  const std::string text = "Caf\x82 \x1B \x9C \xC9\xCD\xBA";
  EXPECT_EQ(host::ConsoleLineBytes(text, host::TerminalCharacters("ANSI_X3.4-1968", {})), "Caf? ? ? +-|\n");
  EXPECT_EQ(host::ConsoleLineBytes(text, host::TerminalCharacters("ISO-8859-1", {})), "Caf\xE9 ? \xA3 +-|\n");
}

TEST(ConsoleBytes, NoByteReachesTheTerminalAsAControlCode) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (const char* codeset : {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-1"}) {
    SCOPED_TRACE(codeset);
    const bool utf8 = std::string_view(codeset) == "UTF-8";
    std::string bytes = host::ConsoleLineBytes(all, host::TerminalCharacters(codeset, {}));
    ASSERT_TRUE(bytes.ends_with("\n"));
    // The closing line feed is the one control byte allowed, so it is taken off before the scan.
    bytes.resize(bytes.size() - 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "C0 control at " << i;
      // In an 8-bit set a C1 control is a byte of 80h..9Fh; in UTF-8 it is
      // C2 80..C2 9F.
      if (!utf8) {
        EXPECT_FALSE(byte >= 0x80 && byte <= 0x9F) << "C1 control at " << i;
      }
      // A lone 80h..9Fh byte is normal inside a UTF-8 sequence, as in the arrow's E2 86 90, so
      // only a pair led by C2h counts. The index check keeps the last byte from looking past the
      // end.
      if (utf8 && byte == 0xC2 && i + 1 < bytes.size()) {
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        EXPECT_FALSE(next >= 0x80 && next <= 0x9F) << "C1 control at " << i;
      }
    }
  }
}

// What `write` puts on the descriptor `target`, caught through a pipe.
std::string Captured(int target, const std::function<void()>& write) {
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  // Text still buffered by stdio is sent to its real destination first, or it could land in the
  // pipe.
  std::fflush(nullptr);
  const int saved = ::dup(target);
  ::dup2(pipeEnds[1], target);
  // Nothing reads the pipe until this returns, so the output must fit in the pipe's buffer, and it
  // must reach the descriptor before the old target is restored.
  write();
  ::dup2(saved, target);
  ::close(saved);
  ::close(pipeEnds[1]);
  std::string got;
  char buffer[128];
  // The read gives 0 only once every copy of the write end is closed, which is why the target is
  // restored and pipeEnds[1] closed beforehand; otherwise the loop would wait forever.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  ::close(pipeEnds[0]);
  return got;
}

TEST(StandardOutput, BytesGoOutExactly) {
  const std::string report = "Runtime error 005 at 0000:0001.\r\n";
  // Unlike console lines, these bytes are not turned into glyphs: CR, LF and 1Bh arrive as they
  // were sent.
  const std::string got = Captured(STDOUT_FILENO, [&] {
    for (char c : report) platform::WriteStdOutChar(static_cast<std::uint8_t>(c));
    platform::WriteStdOutChar(0x1B);
  });
  EXPECT_EQ(got, report + "\x1B");
}

TEST(ConsoleLines, GoToStandardErrorAsGlyphs) {
  std::string toError;
  const std::string toOutput = Captured(STDOUT_FILENO, [&] {
    // The captures are nested so that one run shows both what standard error receives and that
    // standard output receives nothing.
    toError = Captured(STDERR_FILENO, [] {
      platform::StartConsole();
      platform::ConsoleWriteLine("I cannot find the file \x1B[2J.QOT");
      platform::ConsoleWriteLine("^C");
    });
  });
  EXPECT_EQ(toError, "I cannot find the file ←[2J.QOT\n^C\n");
  EXPECT_EQ(toOutput, "");
}

TEST(WindowHeap, TenFullScreenWindowsFitAndReleaseGivesTheSpaceBack) {
  constexpr std::uint16_t ScreenBytes = 80 * 25 * 2;
  constexpr std::uint16_t RecordBytes = 256;  // far more than a window record needs
  // The whole budget must be free here, so earlier tests in the process have to release what they
  // allocate.
  const std::uint32_t freeAtStart = platform::LargestFreeBlock();
  EXPECT_EQ(freeAtStart, host::WindowHeapBudget);
  std::vector<void*> blocks;
  for (int i = 0; i < 10; ++i) {
    // Each window adds its record first and its screen second. The release loop relies on this
    // order, taking even indexes as 256 bytes and odd ones as 4000.
    for (std::uint16_t size : {RecordBytes, ScreenBytes}) {
      ASSERT_GE(platform::LargestFreeBlock(), size) << "window " << i;
      void* block = platform::Allocate(size);
      ASSERT_NE(block, nullptr);
      // Writing the full size shows the block can really be used to its end.
      std::memset(block, 0xAA, size);
      blocks.push_back(block);
    }
  }
  // Exact accounting with no overhead per block: 10 times 4256, or 42560 bytes.
  EXPECT_EQ(platform::LargestFreeBlock(), freeAtStart - 10u * (ScreenBytes + RecordBytes));
  // The budget is a real bound: past it nothing is handed out.
  EXPECT_EQ(platform::Allocate(static_cast<std::uint16_t>(platform::LargestFreeBlock() + 1)),
            nullptr);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    platform::Release(blocks[i], i % 2 == 0 ? RecordBytes : ScreenBytes);
  EXPECT_EQ(platform::LargestFreeBlock(), freeAtStart);
}

TEST(Clock, GivesTheLocalTimeWithHundredths) {
  const std::time_t before = std::time(nullptr);
  const platform::TimeOfDay now = platform::GetTimeOfDay();
  const std::time_t after = std::time(nullptr);
  EXPECT_LE(now.hundredths, 99);
  std::tm local{};
  bool matched = false;
  // The second may change between the calls, so any second from before to after is accepted: if
  // they read 12:00:00 and 12:00:01, either one matches.
  for (std::time_t t = before; t <= after; ++t) {
    ::localtime_r(&t, &local);
    matched |=
        local.tm_hour == now.hour && local.tm_min == now.minute && local.tm_sec == now.second;
  }
  EXPECT_TRUE(matched) << int(now.hour) << ":" << int(now.minute) << ":" << int(now.second);
}

}  // namespace
