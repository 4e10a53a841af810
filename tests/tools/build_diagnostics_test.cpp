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
             {"a.txt:1:19", "--translit writes it as \"EUR\""},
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

}  // namespace
}  // namespace qotmake
