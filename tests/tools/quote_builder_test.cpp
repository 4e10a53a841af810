// SPDX-License-Identifier: MIT
#include "quote_builder.h"

#include <gtest/gtest.h>

#include "build_test_support.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

// Runs whole builds over source strings and checks the bytes, the quote count and the messages
// that come out. Build names its single source q.txt, the name the expected messages begin with,
// while tests with several sources call RunBuildOf directly. Stored makes the expected form of
// quote text, so the tables can show plain text. The last two tests leave the build out and look
// at the display lines PrepareQuote makes of one quote.
BuildRun Build(const std::string& source, const BuildOptions& options = {}) {
  return RunBuildOf({source}, options, {"q.txt"});
}

// Uses the viewer's own Scramble, which adds 2 to these codes: "Hi" is stored as "Jk". The cast
// keeps bytes from 80h from arriving as negative values.
std::string Stored(std::string_view shown) {
  std::string out;
  for (char c : shown)
    out.push_back(static_cast<char>(qot::Scramble(static_cast<std::uint8_t>(c))));
  return out;
}

TEST(BuildQuoteFile, WritesHeaderAndScrambledQuotes) {
  const BuildRun result = Build(
      "title: T\nfooter: F\nframe: yellow on red\ntext: 7,0\n%\n"
      "Hi\nthere\n%\nOne\n%\n");
  // After the signature come the count, the frame pair 14 and 4, the text pair 7 and 0, the title
  // and the footer, all unscrambled. 02h parts the fields, and also the display lines within a
  // quote; CR LF ends the header and each quote.
  const std::string expected = std::string(
                                   "\x03Q\x9CT\x02"
                                   "2\x02"
                                   "14\x02"
                                   "4\x02"
                                   "7\x02"
                                   "0\x02"
                                   "T\x02"
                                   "F\r\n") +
                               Stored("Hi") + "\x02" + Stored("there") + "\r\n" + Stored("One") +
                               "\r\n";
  EXPECT_EQ(result.bytes, expected);
  EXPECT_EQ(result.count, 2u);
}

TEST(BuildQuoteFile, SourcesFollowEachOtherAndTheFirstHeaderIsKept) {
  const BuildRun result =
      RunBuildOf({"title: A\nfooter: F\n%\none\n", "title: B\nframe: 14,1\n%\ntwo\n"});
  EXPECT_EQ(result.count, 2u);
  // The header is merged field by field: title and footer come from the first source, the frame
  // 14,1 from the second. Neither sets the text colours, so 15 and 1 are the defaults.
  EXPECT_NE(result.bytes.find("\x02"
                              "14\x02"
                              "1\x02"
                              "15\x02"
                              "1\x02"
                              "A\x02"
                              "F\r\n" +
                              Stored("one") + "\r\n" + Stored("two") + "\r\n"),
            std::string::npos);
  // The frame was set by b.txt alone, so only its title is dropped.
  EXPECT_EQ(LinesWith(result.messages, ": warning: "),
            (std::vector<std::string>{
                "b.txt:1:8: warning: the output keeps the header of a.txt; this title \"B\" is "
                "dropped"}));
}

TEST(BuildQuoteFile, AMergedQuoteFileKeepsItsQuotesHeaderAndOwnPlaces) {
  const BuildRun first = Build(
      "title: Q\nframe: yellow on red\n%\nOne\n%\n%%\n  -- two\n%\n"
      "abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd\n");
  BuildOptions wrap;
  wrap.wrap = true;
  wrap.wrapWidth = 5;
  // Merged alone it builds the same bytes; a quote that no longer fits is
  // named by the quote file's line (quote 3 is line 4) and stored column.
  EXPECT_EQ(RunBuildOf({first.bytes}, {}, {"q.qot"}).bytes, first.bytes);
  EXPECT_EQ(RunBuildOf({first.bytes}, {}, {"q.qot"}).count, 3u);
  const BuildRun narrow = RunBuildOf({first.bytes, "plain\n"}, wrap, {"q.qot", "more.txt"});
  EXPECT_TRUE(narrow.failed);
  EXPECT_EQ(LinesWith(narrow.messages, ": error: "),
            (std::vector<std::string>{
                "q.qot:4:51: error: quote has 12 lines when refilled; at most 10 fit"}));
}

TEST(BuildQuoteFile, OptionsOverrideTheHeaderBlock) {
  BuildOptions options;
  options.overrides.title = "Opt";
  const BuildRun result = Build("title: Block\n%\nq\n", options);
  // The separators on both sides show that Opt is the whole field and not part of a longer one.
  EXPECT_NE(result.bytes.find("\x02Opt\x02"), std::string::npos);
}

// Line and column count from 1 and point at the first character that is too much or not allowed;
// message is only a part of the expected error text.
struct BadQuote {
  std::string source;
  int line;
  int column;
  const char* message;
};

class BadQuoteTest : public testing::TestWithParam<BadQuote> {};

TEST_P(BadQuoteTest, FailsAtTheOffendingPlace) {
  const BadQuote& c = GetParam();
  const BuildRun run = Build(c.source);
  EXPECT_TRUE(run.failed);
  const auto errors = LinesWith(run.messages, ": error: ");
  // Fatal, because errors[0] is read below.
  ASSERT_FALSE(errors.empty()) << run.messages;
  const std::string place =
      "q.txt:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": error: ";
  // Searching backwards from position 0 can match only at the start, so 0 means that the message
  // begins with the place.
  EXPECT_EQ(errors[0].rfind(place, 0), 0u) << errors[0];
  EXPECT_TRUE(Contains(errors[0], c.message));
}

// In quotes the stored code counts: 0Bh + 2 is 0Dh, a carriage return, and 18h + 2 is 1Ah, Ctrl-Z.
// Header fields are not scrambled, so there 0Dh and 02h themselves are refused. The 256 bytes are
// 4 + 3 * 70 + 38 = 252 characters and 4 separators, while no line is over 70. The long footer
// fails at column 79: 8 characters of "footer: " and then the 71st f.
INSTANTIATE_TEST_SUITE_P(
    Table, BadQuoteTest,
    testing::Values(
        BadQuote{"ok\n%\nab\xe2\x99\x82\n", 3, 3, "stored form is a carriage return"},  // ♂ = 0Bh
        BadQuote{"ab\xe2\x86\x91\n", 1, 3, "Ctrl-Z"},                                   // ↑ = 18h
        BadQuote{"\xe2\x97\x98x\n", 1, 1, "cannot open a quote"},  // ◘ = 08h first
        BadQuote{"\xe4\xb8\xad\n", 1, 1, "no code page 437 form"},
        BadQuote{"a\xff\n", 1, 2, "invalid UTF-8"},
        BadQuote{"x\n%\n"
                 "123456789012345678901234567890123456789012345678901234567890123456789012\n",
                 3, 71, "72 characters"},
        BadQuote{"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", 11, 1, "11 lines"},
        BadQuote{"%\n" + std::string(4, 'x') + "\n" + std::string(70, 'a') + "\n" +
                     std::string(70, 'b') + "\n" + std::string(70, 'c') + "\n" +
                     std::string(38, 'd') + "\n",
                 2, 1, "takes 256 bytes"},
        BadQuote{"title: a\xe2\x99\xaa\n%\nq\n", 1, 9, "ends the header line"},        // ♪ = 0Dh
        BadQuote{"title: \xe2\x98\xbb\n%\nq\n", 1, 8, "separates the header fields"},  // ☻ = 02h
        BadQuote{"footer: " + std::string(71, 'f') + "\n%\nq\n", 1, 79, "71 characters"},
        BadQuote{"frame: mauve on blue\n%\nq\n", 1, 8, "not a colour pair"}));

TEST(BuildQuoteFile, BackspaceGlyphMayOpenALaterLineButNotTheQuote) {
  // ◘ (08h) is stored as a line feed: harmless after a separator.
  const BuildRun result = Build("a\n\xe2\x97\x98x\n");
  EXPECT_NE(result.bytes.find(std::string("\x02\x0A") + Stored("x")), std::string::npos);
}

TEST(BuildQuoteFile, SkipBadCountsWhatItLeavesOut) {
  BuildOptions options;
  options.skipBad = true;
  const BuildRun result = Build("good\n%\nbad \xe2\x99\x82\n%\nalso good\n", options);
  EXPECT_EQ(result.count, 2u);
  // With skipBad a bad quote gives a warning in place of an error and the build goes on; a summary
  // line counts the skipped quotes by reason.
  const auto skipped = LinesWith(result.messages, ": warning: quote skipped: ");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].rfind("q.txt:3:", 0), 0u) << skipped[0];
  EXPECT_TRUE(Contains(result.messages, "  1 with a character the file cannot store\n"));
}

TEST(BuildQuoteFile, BlankQuotesAreLeftOut) {
  // Neither an empty quote nor one holding only spaces and a tab is counted.
  EXPECT_EQ(Build("title: x\n%\n%\n  \n\t\n%\n").count, 0u);
}

TEST(PrepareQuote, TrimsTrailingSpacesAndEmptyLinesButKeepsLeadingOnes) {
  RawQuote quote;
  for (const char* line : {"", "  text  ", "   ", ""}) quote.AddLine(line, 1);
  // The line of three spaces is trimmed to nothing first and then dropped with the empty line
  // after it.
  EXPECT_EQ(PrepareQuote(quote, "q.txt", {}).text.ShownLines(),
            (std::vector<std::string>{"", "  text"}));
}

TEST(PrepareQuote, SubstitutesTypographyAndExpandsTabs) {
  RawQuote quote;
  for (const char* line : {"\xe2\x80\x9c"
                           "A\xe2\x80\x9d \xe2\x80\x94 it\xe2\x80\x99s\xe2\x80\xa6",
                           "\tx\ty", "_\bB", "caf\xc3\xa9 \xc2\xa0"})
    quote.AddLine(line, 1);
  // Tabs go to every eighth column: x lands after 8 spaces, and 7 more bring y to the next stop.
  // An underscore struck over with a letter leaves the letter. The no-break space becomes FFh and
  // is not trimmed as a trailing space.
  EXPECT_EQ(
      PrepareQuote(quote, "q.txt", {}).text.ShownLines(),
      (std::vector<std::string>{"\"A\" - it's...", "        x       y", "B", "caf\x82 \xff"}));
}

}  // namespace
}  // namespace qotmake
