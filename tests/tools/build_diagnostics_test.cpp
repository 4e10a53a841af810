// SPDX-License-Identifier: MIT
// A build says everything wrong with its sources in one run.

#include <gtest/gtest.h>

#include "build_test_support.h"

namespace qotmake {
namespace {

struct ManyFaults {
  const char* name;
  std::string source;
  // Each error line in order: its "FILE:LINE:COLUMN: error: " and a part of the message.
  std::vector<std::pair<std::string, std::string>> errors;
};

class ManyFaultsTest : public testing::TestWithParam<ManyFaults> {};

TEST_P(ManyFaultsTest, EveryErrorInOneRunAndNothingWritten) {
  const ManyFaults& c = GetParam();
  const BuildRun run = RunBuildOf({c.source});
  EXPECT_TRUE(run.failed);
  const auto errors = LinesWith(run.messages, ": error: ");
  ASSERT_EQ(errors.size(), c.errors.size()) << run.messages;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(errors[i].rfind(c.errors[i].first + ": error: ", 0), 0u) << errors[i];
    EXPECT_TRUE(Contains(errors[i], c.errors[i].second));
  }
  EXPECT_TRUE(Contains(run.messages, std::to_string(c.errors.size()) + " error"));
  EXPECT_TRUE(Contains(run.messages, "out.qot not written"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManyFaultsTest,
    testing::Values(
        // An emoji, a Greek letter with no glyph, a euro sign and a 94-column line.
        ManyFaults{
            "one_quote",
            "Smile \xF0\x9F\x98\x80 \xCE\xBB costs 5 \xE2\x82\xAC\n" + std::string(94, 'x') + "\n",
            {{"a.txt:1:7", "U+1F600 GRINNING FACE) has no code page 437 form"},
             {"a.txt:1:9", "U+03BB GREEK SMALL LETTER LAMDA"},
             {"a.txt:1:19", "U+20AC EURO SIGN) has no code page 437 form"},
             {"a.txt:2:71", "94 characters long; at most 70 fit (--wrap"}}},
        // A bad header value, then a fault in each of three quotes.
        ManyFaults{"several_quotes",
                   "frame: mauve on blue\n%\nfine\n%\nab\xE2\x99\x82\n%\nok\n%\na\xFF\n%\n" +
                       std::string("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n"),
                   {{"a.txt:1:8", "not a colour pair"},
                    {"a.txt:5:3", "its stored form is a carriage return"},
                    {"a.txt:9:2", "invalid UTF-8"},
                    {"a.txt:21:1", "quote has 11 lines"}}},
        // Too many lines and too many bytes in one quote: both.
        ManyFaults{"lines_and_bytes",
                   [] {
                     std::string s;
                     for (int i = 0; i < 11; ++i) s += std::string(30, 'a' + i) + "\n";
                     return s;
                   }(),
                   {{"a.txt:11:1", "quote has 11 lines"}, {"a.txt:1:1", "takes 340 bytes"}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BuildLog, ShowsTheQuoteAndStopsPrintingAtTheLimit) {
  std::string source;
  for (int i = 0; i < 30; ++i) source += "bad \xE2\x99\x82 number " + std::to_string(i) + "\n%\n";
  const BuildRun run = RunBuildOf({source});
  EXPECT_EQ(LinesWith(run.messages, ": error: ").size(), 20u);
  EXPECT_TRUE(Contains(run.messages, "  in the quote: bad \xE2\x99\x82 number 0\n"));
  EXPECT_TRUE(
      Contains(run.messages, "qotmake: 30 errors (the first 20 shown); out.qot not written"));
}

TEST(BuildLog, SkipBadWarnsForEachQuoteAndSumsUpByReason) {
  BuildOptions options;
  options.skipBad = true;
  const BuildRun run = RunBuildOf(
      {"good\n%\nbad \xE2\x99\x82 and \xE2\x86\x91\n%\n" + std::string(71, 'x') + "\n%\nfine\n"},
      options);
  EXPECT_FALSE(run.failed);
  EXPECT_EQ(run.count, 2u);
  EXPECT_EQ(LinesWith(run.messages, ": warning: quote skipped: ").size(), 2u);
  // The second problem of a skipped quote is a note, not another skip.
  EXPECT_TRUE(Contains(run.messages, "a.txt:3:11: note: and '\xE2\x86\x91' cannot be stored"));
  EXPECT_TRUE(Contains(run.messages,
                       "out.qot: 2 quotes written, 2 skipped\n"
                       "  1 with a character the file cannot store\n"
                       "  1 with a line over 70 characters\n"));
}

TEST(BuildLog, UnreadableInputIsOneErrorAmongTheOthers) {
  std::ostringstream err;
  BuildLog log(err, false);
  log.Error(Diagnostic(SourceLocation{"gone.txt"}, "no such file"));
  log.Summary("out.qot", 0);
  EXPECT_EQ(err.str(), "gone.txt: error: no such file\nqotmake: 1 error; out.qot not written\n");
}

// After a source's problems, one note says what to do about them: the
// character set when the text is not UTF-8 (never --translit, which would
// spell misread bytes), code page 437 first for a text from DOS.
TEST(SourceHint, SuggestsTheCharacterSetBeforeTransliteration) {
  struct Case {
    const char* what;
    std::string source;
    std::string note;  // empty: none
    bool failed;
  };
  const std::string encodingFirst =
      "a.txt: note: this text has DOS line ends: if it was written on DOS, build it with "
      "--encoding=CP437; if not, --translit spells what code page 437 lacks in Latin letters and "
      "ASCII: '\xCD\xBB' as \"s\"";
  const Case cases[] = {
      // Code page 437's ═╗ and ─┐ are valid UTF-8: U+037B and U+013F.
      {"box drawing from DOS", "Frame \xcd\xbb and \xc4\xbf corner\r\n", encodingFirst, true},
      {"the same with Unix line ends", "Frame \xcd\xbb and \xc4\xbf corner\n",
       "a.txt: note: --translit spells what code page 437 lacks in Latin letters and ASCII: "
       "'\xCD\xBB' as \"s\"",
       true},
      // Invalid UTF-8 anywhere, even after a valid pair, rules transliteration out.
      {"not UTF-8", "\xcd\xbb fine\r\n%\r\nCaf\x82\r\n",
       "a.txt: note: this is probably not UTF-8 text: name its character set with "
       "--encoding=NAME (--encoding=CP437 for a text written on DOS)",
       true},
      {"invalid title", "title: Caf\x82\n%\nq\n", "probably not UTF-8 text", true},
      // A control character has no spelling: nothing to suggest.
      {"control character", "a \x01 b\n", "", true},
      {"clean", "caf\xc3\xa9\r\n", "", false},
  };
  for (const Case& c : cases) {
    const BuildRun run = RunBuildOf({c.source});
    EXPECT_EQ(run.failed, c.failed) << c.what;
    const auto notes = LinesWith(run.messages, ": note: ");
    if (c.note.empty()) {
      EXPECT_TRUE(notes.empty()) << c.what << '\n' << run.messages;
      continue;
    }
    ASSERT_EQ(notes.size(), 1u) << c.what << '\n' << run.messages;
    EXPECT_TRUE(Contains(notes[0], c.note)) << c.what;
    const auto translit = run.messages.find("--translit");
    const auto encoding = run.messages.find("--encoding");
    if (encoding != std::string::npos) {
      EXPECT_LT(encoding, translit) << c.what;
    }
    // Errors say what is wrong; only the note suggests.
    for (const std::string& error : LinesWith(run.messages, ": error: "))
      EXPECT_FALSE(Contains(error, "--")) << error;
  }
  // With --skip-bad the note comes as well, once per source.
  BuildOptions skip;
  skip.skipBad = true;
  const BuildRun two = RunBuildOf({"ok\n%\n\xcd\xbb\r\n", "x\xff\n%\ny\n"}, skip);
  EXPECT_EQ(LinesWith(two.messages, "a.txt: note: this text has DOS line ends").size(), 1u)
      << two.messages;
  EXPECT_EQ(LinesWith(two.messages, "b.txt: note: this is probably not UTF-8").size(), 1u);
  EXPECT_EQ(two.count, 2u);
}

// A text written on DOS in code page 437, with a trailing Ctrl-Z, builds the
// same file as its UTF-8 twin; so does a Ctrl-Z at the end of a UTF-8 text,
// with --skip-bad too.
TEST(SourceEncoding, DosTextBuildsAsItsUtf8Twin) {
  const std::string dos = "title: Caf\x82\r\n%\r\n\xc9\xcd\xbb \x01\r\n\tcr\x8ame\r\n%\r\nlast\r\n\x1a";
  const std::string utf8 = "title: Café\n%\n╔═╗ ☺\n\tcrème\n%\nlast\n";
  BuildOptions cp437;
  cp437.encoding = TextEncoding("CP437");
  const BuildRun fromDos = RunBuildOf({dos}, cp437);
  const BuildRun fromUtf8 = RunBuildOf({utf8});
  ASSERT_FALSE(fromDos.failed) << fromDos.messages;
  EXPECT_EQ(fromDos.bytes, fromUtf8.bytes);
  EXPECT_EQ(fromDos.count, 2u);
  for (const bool skipBad : {false, true}) {
    BuildOptions options;
    options.skipBad = skipBad;
    const BuildRun ended = RunBuildOf({utf8 + "\x1a\x1a"}, options);
    EXPECT_EQ(ended.bytes, fromUtf8.bytes) << ended.messages;
    EXPECT_EQ(ended.messages, "");
  }
  // Quote files merged into the build are read as they are, not decoded.
  const BuildRun merged = RunBuildOf({fromUtf8.bytes}, cp437);
  EXPECT_EQ(merged.bytes, fromUtf8.bytes) << merged.messages;
}

// A byte the source's character set has no character for is named with it.
TEST(SourceEncoding, UndecodableBytesAreNamedWithTheCharacterSet) {
  BuildOptions utf16;
  utf16.encoding = TextEncoding("UTF-16LE");
  const BuildRun run = RunBuildOf({std::string("o\0k\0\n\0a\0\x00\xdc\n\0", 12)}, utf16);
  EXPECT_TRUE(run.failed);
  EXPECT_TRUE(Contains(run.messages, "a.txt:2:2: error: invalid UTF-16LE byte sequence"))
      << run.messages;
  EXPECT_TRUE(Contains(run.messages, "a.txt: note: this is probably not UTF-16LE text"));
}

}  // namespace
}  // namespace qotmake
