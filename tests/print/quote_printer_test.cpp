// SPDX-License-Identifier: MIT
// The printer on real files in a scratch directory, named by path so that no
// search along QOTPATH or the installed data directory is involved.
#include "print/quote_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/quote_bytes.h"

namespace qotprint {
namespace {

// Prints quote files written to a fresh temporary directory and examines the text and failure
// details that come back. Each test builds file bytes, stores them with Write, runs PrintQuote
// directly or through Print, and takes the text apart with helpers that count columns or gather
// words. Comparing words instead of whole lines lets a quote be recognised after its line breaks
// have moved. SetUp must have filled directory_ before Write is called, and TearDown deletes the
// directory with all it holds.
class QuotePrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the six X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/qot_print_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = directory_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the caller hands the path to the printer. Binary mode keeps them exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string directory_;
};

// The printed text's lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Columns of a UTF-8 line: its characters.
std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: the three bytes of "╔" add
  // one column. Escape sequences would be counted too, so this suits text printed without colour.
  for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// The words of the quote in printed lines: frame glyphs and the border rows
// (which hold the titles) left out when `framed`.
std::vector<std::string> Words(const std::vector<std::string>& lines, bool framed) {
  std::vector<std::string> words;
  // A framed call needs at least one line, because the bound subtracts 1 from an unsigned size.
  for (std::size_t i = framed ? 1 : 0; i < lines.size() - (framed ? 1 : 0); ++i) {
    std::string line = lines[i];
    // The glyph takes three bytes in UTF-8. A space replaces it so that the text on either side
    // stays apart, and each pass removes one glyph, which ends the loop.
    for (std::size_t at; (at = line.find("║")) != std::string::npos;) line.replace(at, 3, " ");
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

std::vector<std::string> WordsOf(const std::vector<std::string>& displayLines) {
  std::vector<std::string> words;
  for (const std::string& line : displayLines) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

// The words run together: a word wider than the box is cut into several.
std::string Letters(const std::vector<std::string>& words) {
  std::string letters;
  for (const std::string& word : words) letters += word;
  return letters;
}

// An empty width sets no limit on the box. An empty quote leaves the choice to the printer, so
// tests that need a fixed result keep the default of 1.
PrintResult Print(const std::vector<std::string>& names, std::optional<std::size_t> width = {},
                  std::optional<long long> quote = 1) {
  PrintRequest request;
  request.names = names;
  request.quote = quote;
  request.width = width;
  return PrintQuote(request);
}

// The widest line has 70 characters; a border and a padding column on each side make the 74
// columns expected of the full box.
const std::vector<std::string> Long = {
    "It is a truth universally acknowledged that a single man in possession",
    "of a good fortune, must be in want of a wife.",
    "                                                  -- Jane Austen"};

TEST_F(QuotePrinter, NarrowerWidthsRefillIntoAFramedBoxThatFits) {
  const std::string file = Write("long.qot", quote_bytes::QuoteFileBytes({Long}, "Pride", "1813"));
  const std::vector<std::string> full = Lines(Print({file}).text);
  ASSERT_EQ(Columns(full.front()), 74u);
  EXPECT_EQ(Lines(Print({file}, 80).text), full) << "a wide terminal gets the viewer's box";
  EXPECT_EQ(Lines(Print({file}, 74).text), full);
  // From one column less than the full box down to 20, the narrowest width that still gets a
  // frame.
  for (const std::size_t width : {73u, 60u, 40u, 25u, 20u}) {
    const std::vector<std::string> lines = Lines(Print({file}, width).text);
    ASSERT_GE(lines.size(), 5u) << width;
    EXPECT_TRUE(lines.front().starts_with("╔") && lines.back().starts_with("╚")) << width;
    for (const std::string& line : lines) EXPECT_LE(Columns(line), width) << width << ": " << line;
    // Whole words can be compared even at 20 columns: 16 remain for text, and the longest word,
    // "acknowledged", has 12 letters.
    EXPECT_EQ(Words(lines, true), WordsOf(Long)) << width;
    EXPECT_NE(lines.front().find("Pride"), std::string::npos) << width;
  }
  // The attribution keeps as much of its indent as fits: its last column is the box's.
  const std::vector<std::string> sixty = Lines(Print({file}, 60).text);
  // Counted from the end: the bottom border, a blank row, then the last line of text.
  EXPECT_NE(sixty[sixty.size() - 3].find("-- Jane Austen ║"), std::string::npos);
}

TEST_F(QuotePrinter, UnderTwentyColumnsPrintsTheLinesAlone) {
  const std::string file = Write("long.qot", quote_bytes::QuoteFileBytes({Long}));
  for (const std::size_t width : {19u, 15u, 8u, 1u}) {
    const std::vector<std::string> lines = Lines(Print({file}, width).text);
    for (const std::string& line : lines) {
      EXPECT_LE(Columns(line), width) << width << ": " << line;
      EXPECT_EQ(line.find("║"), std::string::npos) << width;
    }
    // At 8 columns or 1, long words are split over several lines, so the joined letters are
    // compared instead of the words.
    EXPECT_EQ(Letters(Words(lines, false)), Letters(WordsOf(Long))) << width;
  }
}

TEST_F(QuotePrinter, MoreLinesThanTheScreenHoldsStayInOneBox) {
  // 24 words of 9 letters, one to a line at 16 columns: more lines than a
  // screen's box holds.
  const std::vector<std::string> quote(8, "aaaaaaaaa bbbbbbbbb ccccccccc");
  const std::string file =
      Write("tall.qot", quote_bytes::QuoteFileBytes({quote}, "A long title for a narrow box", "F"));
  const std::vector<std::string> lines = Lines(Print({file}, 20).text);
  // 24 words, a blank row above and below them, and two borders.
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines.front(), "╔ A long title for ╗");
  // Inside the corners are 18 columns. " F " takes 3, and the odd one of the remaining 15 goes to
  // the right: 7 before, 8 after.
  EXPECT_EQ(lines.back(), "╚═══════ F ════════╝");
  for (const std::string& line : lines) EXPECT_EQ(Columns(line), 20u) << line;
  EXPECT_EQ(lines[1], "║                  ║");
  // The 9 letters leave 9 of the 18 inner columns, 4 on the left and 5 on the right. The letter
  // cycles with the row through a, b and c, so a lost, repeated or swapped line would show.
  EXPECT_EQ(lines[lines.size() - 2], "║                  ║");
  // Centred under the wider title as the viewer does, alike in every screenful.
  for (std::size_t i = 2; i < 26; ++i)
    EXPECT_EQ(lines[i], "║    " + std::string(9, "abc"[(i - 2) % 3]) + "     ║") << i;
}

TEST_F(QuotePrinter, EachQuoteOfSeveralFilesShowsInItsOwnFilesBox) {
  // The first two number strings are the frame's foreground and background: 14 on 1 is what the
  // check below expects as codes 93 and 44.
  const std::string alpha = Write(
      "alpha.qot", quote_bytes::QuoteFileBytes({{"First"}, {"Second"}}, "Alpha", "A", {"14", "1", "15", "1"}));
  const std::string beta =
      Write("beta.qot", quote_bytes::QuoteFileBytes({{"Third"}}, "Beta", "B", {"12", "0", "10", "0"}));
  std::set<std::string> seen;
  // The two files hold three quotes together, so three successive days must show each of them
  // once.
  for (std::int64_t day = 20000; day < 20003; ++day) {
    PrintRequest request;
    request.names = {alpha, beta};
    request.day = day;
    request.terminal = host::PrintingTerminal(host::ColourWhen::Always, false, host::TerminalTraits{});
    const std::string text = PrintQuote(request).text;
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 5u) << text;
    // The frame's colours: light red on black for beta, yellow on blue for alpha.
    const bool fromBeta = text.find("Third") != std::string::npos;
    EXPECT_TRUE(lines.front().starts_with(fromBeta ? "\x1b[0m\x1b[91m\x1b[40m" : "\x1b[0m\x1b[93m\x1b[44m"))
        << text;
    // Printed again with a default terminal. The day is unchanged and picks the same quote, so
    // fromBeta still tells which title to expect.
    request.terminal = host::LineTerminal{};
    lines = Lines(PrintQuote(request).text);
    seen.insert(Words(lines, true).front());
    EXPECT_NE(lines.front().find(fromBeta ? " Beta " : " Alpha "), std::string::npos) << text;
  }
  EXPECT_EQ(seen.size(), 3u) << "three days, three quotes";
}

TEST_F(QuotePrinter, EveryQuoteOfSeveralFilesIsEquallyLikely) {
  // One quote in the first file, three in the last, none counted in the
  // middle one: picking a file first would give A half of the time.
  const std::string one = Write("one.qot", quote_bytes::QuoteFileBytes({{"A"}}));
  const std::string none =
      Write("none.qot", quote_bytes::QuoteFileBytes({{"Z"}}, "Title", "Footer", {"15", "1", "14", "1"}, "0"));
  const std::string three = Write("three.qot", quote_bytes::QuoteFileBytes({{"B"}, {"C"}, {"D"}}));
  std::map<std::string, int> seen;
  constexpr int Draws = 400;
  // Both the width and the quote are empty, so each draw is a random pick over the three files.
  for (int draw = 0; draw < Draws; ++draw) ++seen[Words(Lines(Print({one, none, three}, {}, {}).text), true).front()];
  // This has to come before the loop below, where seen[quote] would insert an entry for a quote
  // that was never drawn and so raise the size.
  EXPECT_EQ(seen.size(), 4u) << "Z is never picked, every other quote is";
  // Each comes 100 times in 400 on average; 50 or 150 lie over five standard deviations away.
  for (const std::string quote : {"A", "B", "C", "D"})
    EXPECT_TRUE(seen[quote] > 50 && seen[quote] < 150) << quote << ": " << seen[quote] << " of " << Draws;
}

TEST_F(QuotePrinter, AFileThatCountsNoQuoteShowsItsFirstAsTheViewerDoes) {
  // The file holds two quotes but its count says 0. It is then treated as having one: number 1
  // prints "Only", and number 2 is out of range although "Next" is in the file.
  const std::string file = Write(
      "zero.qot", quote_bytes::QuoteFileBytes({{"Only"}, {"Next"}}, "Title", "Footer", {"15", "1", "14", "1"}, "0"));
  const std::string other = Write(
      "other.qot", quote_bytes::QuoteFileBytes({{"Other"}}, "Title", "Footer", {"15", "1", "14", "1"}, "0"));
  EXPECT_EQ(Words(Lines(Print({file}, {}, 1).text), true), std::vector<std::string>{"Only"});
  EXPECT_EQ(Words(Lines(Print({file}, {}, {}).text), true), std::vector<std::string>{"Only"});
  const PrintResult second = Print({file}, {}, 2);
  EXPECT_EQ(second.failure, PrintFailure::QuoteOutOfRange);
  EXPECT_NE(second.message.find("the quotes are 1..1"), std::string::npos) << second.message;
  // The empty day asks for a random quote, the other for that day's. With a count of 0 in both
  // files there is no total to choose from, and either way the first file's first quote is shown.
  for (const std::optional<std::int64_t> day : {std::optional<std::int64_t>{}, std::optional<std::int64_t>{20000}}) {
    PrintRequest request;
    request.names = {file, other};
    request.day = day;
    EXPECT_EQ(Words(Lines(PrintQuote(request).text), true), std::vector<std::string>{"Only"})
        << (day ? "the day's quote" : "a random quote") << " of files that count none";
  }
}

TEST_F(QuotePrinter, NarrowBoxesCutTheTitleAndTheFooterToTheirRows) {
  const std::string title = "Title: the first sixty characters of a title that runs long";
  const std::string footer = "Footer: sixty characters as well, longer than any narrow box";
  const std::string file = Write("titled.qot", quote_bytes::QuoteFileBytes({{"Short"}}, title, footer));
  // Makes sure the uncut box is wider than the widths tried below, so that each of them really has
  // to shorten both rows.
  ASSERT_GT(Columns(Lines(Print({file}).text).front()), 60u);
  for (const std::size_t width : {20u, 21u, 33u, 50u}) {
    const std::vector<std::string> lines = Lines(Print({file}, width).text);
    ASSERT_EQ(lines.size(), 5u) << width;
    // The corners and their padding take 4 columns. The cut goes by character, not by word: at 21
    // columns the 17 kept characters end in the space after "first", which stays in the row.
    EXPECT_EQ(lines.front(), "╔ " + title.substr(0, width - 4) + " ╗") << width;
    EXPECT_EQ(lines.back(), "╚ " + footer.substr(0, width - 4) + " ╝") << width;
  }
}

TEST_F(QuotePrinter, FailuresNameTheFileAndPrintNothing) {
  const std::string good = Write("good.qot", quote_bytes::QuoteFileBytes({{"One"}, {"Two"}}));
  const std::string text = Write("text.qot", "just some text\r\n");
  const std::string tiny = Write("tiny.qot", quote_bytes::Signature);
  const std::string folder = directory_ + "/folder.qot";
  // A directory exists under its name but has no bytes to read, which separates Unreadable from
  // NotFound.
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  struct Case {
    std::vector<std::string> names;
    std::optional<long long> quote;
    PrintFailure failure;
    std::string name;
  };
  // Quotes are numbered from 1, so 0 and 3 lie just outside the two in good.qot.
  const Case cases[] = {
      {{directory_ + "/none.qot"}, {}, PrintFailure::NotFound, directory_ + "/none.qot"},
      {{tiny}, {}, PrintFailure::NotQuoteFile, tiny},
      {{folder}, {}, PrintFailure::Unreadable, folder},
      {{good}, 0, PrintFailure::QuoteOutOfRange, good},
      {{good}, 3, PrintFailure::QuoteOutOfRange, good},
  };
  for (const Case& c : cases) {
    const PrintResult result = Print(c.names, {}, c.quote);
    EXPECT_EQ(result.failure, c.failure) << c.name;
    EXPECT_EQ(result.name, c.name);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(result.text.empty());
  }
  // The highest valid number, next to the failing 3 above.
  EXPECT_EQ(Print({good}, {}, 2).failure, PrintFailure::None);
}

TEST_F(QuotePrinter, SeveralFilesPrintFromThoseThatCanBeUsed) {
  const std::string good = Write("good.qot", quote_bytes::QuoteFileBytes({{"One"}}));
  const std::string text = Write("text.qot", "just some text\r\n");
  const std::string none = directory_ + "/none.qot";
  struct Case {
    std::vector<std::string> names;
    PrintFailure failure;
    std::vector<std::string> unusable;  // in the order given
  };
  // One usable file is enough for success, and the others are still reported. When none is usable
  // the request fails: the last case gives NotQuoteFile, the failure of its first file, and not
  // the NotFound of its second.
  const Case cases[] = {
      {{none, good, text}, PrintFailure::None, {none, text}},
      {{good, none}, PrintFailure::None, {none}},
      {{text, none}, PrintFailure::NotQuoteFile, {text, none}},
  };
  for (const Case& c : cases) {
    // The quote is picked at random, but the one usable file has a single quote, so the text to
    // look for is certain.
    const PrintResult result = Print(c.names, {}, std::nullopt);
    EXPECT_EQ(result.failure, c.failure) << c.names.front();
    std::vector<std::string> named;
    for (const PrintProblem& problem : result.unusable) {
      named.push_back(problem.name);
      EXPECT_FALSE(problem.message.empty()) << problem.name;
    }
    EXPECT_EQ(named, c.unusable);
    // Ties the two results together: "One" must appear on success and must be absent on failure.
    EXPECT_EQ(result.text.find("One") != std::string::npos, c.failure == PrintFailure::None)
        << result.text;
  }
}

}  // namespace
}  // namespace qotprint
