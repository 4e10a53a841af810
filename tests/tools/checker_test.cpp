// SPDX-License-Identifier: MIT
#include "checker.h"

#include <gtest/gtest.h>

#include <random>

#include "build_test_support.h"
#include "codepage/cp437.h"
#include "quote_builder.h"
#include "quote_file_writer.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

// Holds the checker to both sides of its job: damaged quote files must give the expected finding,
// and files the build makes must give none. The damaged ones are put together from a signature, a
// header and stored quotes, so that one part at a time can be wrong. The good ones come from fixed
// sources, from random text and from builds at the limits of the quote count, and pass from the
// build through ReadQuoteFile into CheckQuoteFile. A change to what the build writes or to what
// the checker reports can therefore fail tests here.
const std::string Sig = "\x03Q\x9CT";

// The count is text, so a test can write "-1" or one that disagrees with the quotes. `rest` is the
// other six fields with their separators. The literals are split after each \x02 because a hex
// escape takes in every hex digit that follows: "\x021" would be one escape, not a separator and a
// 1.
std::string Header(const std::string& count, const std::string& rest =
                                                 "14\x02"
                                                 "1\x02"
                                                 "15\x02"
                                                 "1\x02"
                                                 "T\x02"
                                                 "F") {
  return Sig + "\x02" + count + "\x02" + rest + "\r\n";
}

// Encodes with the writer's own function but applies none of the build's limits, so the table
// below can store 11 display lines or one of 71 characters. No line end is added, which lets the
// line feed case supply its own.
std::string Stored(const std::vector<std::string>& lines) {
  std::string stored;
  AppendStoredQuote(
      lines.size(), [&lines](std::size_t l) { return lines[l]; }, stored);
  return stored;
}

std::string Quote(const std::vector<std::string>& lines) { return Stored(lines) + "\r\n"; }

struct BrokenFile {
  const char* name;
  std::string bytes;
  int line;
  const char* message;
};

TEST(CheckQuoteFile, EachBrokenFileGivesItsDiagnostic) {
  const BrokenFile cases[] = {
      {"malformed colour",
       Header("1",
              "14 \x02"
              "1\x02"
              "15\x02"
              "1\x02"
              "T\x02"
              "F") +
           Quote({"a"}),
       1, "FrameFore '14 ' is not a number the viewer reads; it reads as 0"},
      {"missing separator",
       Sig +
           "\x02"
           "1\x02"
           "14\x02"
           "1\x02"
           "15\x02"
           "1 Title\r\n" +
           Quote({"a"}),
       1, "header field 6 (TextBack) has no separator after it"},
      {"long title",
       Header("1",
              "1\x02"
              "1\x02"
              "1\x02"
              "1\x02" +
                  std::string(71, 't') + "\x02") +
           Quote({"a"}),
       1, "title is 71 characters"},
      {"long footer",
       Header("1",
              "1\x02"
              "1\x02"
              "1\x02"
              "1\x02\x02" +
                  std::string(80, 'f')) +
           Quote({"a"}),
       1, "footer is 80 characters"},
      {"count too high", Header("3") + Quote({"a"}) + Quote({"b"}), 1,
       "QuoteCount is 3 but the file holds 2 quote lines; quotes 3..3 show an empty box"},
      {"count too low", Header("1") + Quote({"a"}) + Quote({"b"}) + Quote({"c"}), 1,
       "lines 3..4 are never shown"},
      {"negative count", Header("-1") + Quote({"a"}), 1,
       "QuoteCount is negative (-1); the viewer takes it as 65535"},
      {"zero count", Header("0") + Quote({"a"}), 1, "QuoteCount is 0"},
      {"display line over 70", Header("1") + Quote({"a", std::string(71, 'x')}), 2,
       "display line 2 of quote 1 is 71 characters; the viewer cuts it to 70"},
      {"quote over 10 lines", Header("1") + Quote(std::vector<std::string>(11, "x")), 2,
       "quote 1 has 11 display lines"},
      {"empty quote", Header("2") + Quote({"a"}) + "\r\n", 3, "quote 2 is empty"},
      {"line feeds alone",
       Sig +
           "\x02"
           "1\x02"
           "1\x02"
           "1\x02"
           "1\x02"
           "1\x02\x02\n" +
           Stored({"a"}) + "\n",
       1,
       "lines end in line feeds alone: the viewer ends lines only at a carriage return, so it "
       "reads the whole file as one line; rebuild it with: qotmake dump FILE.qot | qotmake build "
       "- -o FILE.qot"},
      {"typed in as plain text", Header("2") + Quote({"a"}) + "Hello world\x02two words\r\n", 3,
       "quote 2 reads as plain text stored without the offset: \"Hello world / two words\" is "
       "shown as \"Fcjjm\u25b2umpjb / rum\u25b2umpbq\""},
      {"typed in as UTF-8", Header("1") + "caf\xc3\xa9 au lait\r\n", 2,
       "quote 1 reads as plain text stored without the offset: \"caf\xc3\xa9 au lait\""},
      {"Ctrl-Z early", Header("2") + Quote({"a"}) + "\x1A" + Quote({"b"}), 3,
       "Ctrl-Z (1Ah) ends the text here"},
      {"line over 255", Header("1") + std::string(256, 'x') + "\r\n", 2, "line is 256 bytes long"},
  };
  for (const BrokenFile& c : cases) {
    const auto findings = CheckQuoteFile(ReadQuoteFile(c.bytes, "FILE.qot"));
    bool found = false;
    std::string all;
    for (const Finding& f : findings) {
      all += std::to_string(f.line) + ": " + f.message + "\n";
      // Line and text must match in the same finding. Further findings are allowed, since one
      // fault may lead to several.
      if (f.line == c.line && f.message.find(c.message) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << c.name << ": wanted line " << c.line << " '" << c.message << "', got\n"
                       << all;
  }
}

// Joins the findings into one string, so that comparing it with "" prints each of them when a file
// is not clean.
std::string Findings(const std::string& bytes) {
  std::string all;
  for (const Finding& f : CheckQuoteFile(ReadQuoteFile(bytes, "q.qot")))
    all += FormatFinding("q.qot", f) + "\n";
  return all;
}

// Keeps only the bytes, which RunBuildOf fills in even for a failed build. A test that must know
// how the build went calls RunBuildOf itself.
std::string Built(const std::string& source) { return RunBuildOf({source}).bytes; }

// These sources have stored forms that resemble damage. The up triangle, 1Eh, is stored as 20h, a
// space, so the text can look typed in by hand; 08h is stored as 0Ah, a line feed inside a line.
TEST(CheckQuoteFile, FilesThatBuildMakesAreClean) {
  const char* sources[] = {
      "title: T\n%\nOne\n%\nTwo\nlines\n",
      "%\nA \xe2\x97\x98 holds a stored line feed\n%\n",                     // 08h, stored 0Ah
      "footer: \xe2\x97\x99 mark\ntitle: \xe2\x97\x98\xe2\x97\x99\n%\nx\n",  // 0Ah and 08h kept
      "%\nx\n\xe2\x97\x98 opens a second display line\n%\n",
      "%\n\xe2\x96\xb2 up \xe2\x96\xbc down \xe2\x94\xbc cross\n%\n",  // pictographs, box glyph
      "%\nHe said \"hi\" and left\n%\n",
      // One string in two pieces, so that the hex escape ends before "cd".
      ("%\nab\xe2\x96\xb2"
       "cd and \xe2\x96\xb2 more   \n%\n"),  // stored as printable ASCII
      "%\nno\xe2\x96\xb2spaces\n%\n",      // two words: too few to read as typed text
  };
  for (const char* source : sources) EXPECT_EQ(Findings(Built(source)), "") << source;
}

// Sentences of letters and any glyph the file can store, under titles and
// footers of any glyph the header can hold, build into files that check clean.
TEST(CheckQuoteFile, GeneratedBuildsAreClean) {
  // The fixed seed repeats the same files on each run, though another standard library may draw
  // others from it, as the distribution's algorithm is left open.
  std::mt19937 random(437);
  std::vector<std::uint8_t> quoteGlyphs, headerGlyphs;
  // Takes the byte as stored, not as shown. Quotes therefore lose 0Bh and 18h, which would be
  // stored as 0Dh and 1Ah, while headers, stored unshifted, lose 02h, 0Dh and 1Ah themselves.
  const auto unstorable = [](std::uint8_t stored) {
    return stored == qot::FieldSeparator || stored == qot::CarriageReturn ||
           stored == qot::EndOfText;
  };
  // An int counter, because a std::uint8_t would wrap to 0 and never reach 256.
  for (int b = 1; b < 256; ++b) {
    const auto shown = static_cast<std::uint8_t>(b);
    if (b == ' ' || b == '%') continue;
    if (!unstorable(qot::Scramble(shown))) quoteGlyphs.push_back(shown);
    if (!unstorable(shown)) headerGlyphs.push_back(shown);  // stored as shown
  }
  // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps to the largest std::size_t.
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const auto word = [&](const std::vector<std::uint8_t>* glyphs) {
    std::string utf8;
    for (std::size_t i = 0, n = 1 + pick(8); i < n; ++i) {
      // About nine characters in ten are letters. The null test comes first, so the glyph list is
      // dereferenced only when there is one.
      if (glyphs == nullptr || pick(10) != 0) {
        utf8 += static_cast<char>('a' + pick(26));
      } else {
        codepage::AppendUtf8(utf8, codepage::Cp437ToUnicode((*glyphs)[pick(glyphs->size())]));
      }
    }
    return utf8;
  };
  for (int file = 0; file < 200; ++file) {
    std::string title, footer;
    for (std::size_t i = 0, n = pick(4); i < n; ++i) title += word(&headerGlyphs) + ' ';
    for (std::size_t i = 0, n = pick(4); i < n; ++i) footer += ' ' + word(&headerGlyphs);
    std::string source =
        "title: " + QuoteHeaderValue(title) + "\nfooter: " + QuoteHeaderValue(footer) +
        "\nframe: " + std::to_string(pick(16)) + "," + std::to_string(pick(16)) + "\n%\n";
    // Sizes stay within the format: a line has at most 6 words of 8 characters and 5 spaces, 53 in
    // all, and a quote 3 such lines, 161 bytes with separators. Raising these numbers could pass
    // 70 characters or 255 bytes.
    for (std::size_t q = 0, quotes = 1 + pick(5); q < quotes; ++q) {
      for (std::size_t l = 0, lines = 1 + pick(3); l < lines; ++l) {
        std::string line = word(l == 0 ? nullptr : &quoteGlyphs);  // 08h cannot open a quote
        for (std::size_t w = 0, words = pick(6); w < words; ++w) line += ' ' + word(&quoteGlyphs);
        source += line + '\n';
      }
      source += "%\n";
    }
    EXPECT_EQ(Findings(Built(source)), "") << source;
  }
}

// The viewer counts quotes unsigned: a build of any size the format holds
// checks clean, those past 32,767 included.
TEST(CheckQuoteFile, BuildsOfEverySizeAreClean) {
  // 32767 is the largest signed 16-bit number and 32768 the first that would turn negative.
  for (const std::size_t count : {std::size_t{32767}, std::size_t{32768}, MaxQuotes}) {
    std::string source;
    for (std::size_t i = 0; i < count; ++i) source += "q\n%\n";
    const BuildRun run = RunBuildOf({source});
    ASSERT_EQ(run.count, count) << run.messages;
    const QuoteFile file = ReadQuoteFile(run.bytes, "q.qot");
    // Cut to 16 unsigned bits, 32768 compares equal even if the field holds it as -32768.
    EXPECT_EQ(static_cast<std::uint16_t>(file.header.quoteCount.value), count);
    EXPECT_EQ(Findings(run.bytes), "") << count << " quotes";
  }
}

// "14 Title" runs two fields together and leaves later ones absent. Only the number complaint is
// ruled out here; the table above covers the separator finding.
TEST(CheckQuoteFile, AMissingSeparatorIsNotAlsoReportedAsBadNumbers) {
  const auto findings = CheckQuoteFile(ReadQuoteFile(Sig +
                                                         "\x02"
                                                         "1\x02"
                                                         "14 Title\r\n" +
                                                         Quote({"a"}),
                                                     "q.qot"));
  for (const Finding& f : findings)
    EXPECT_EQ(f.message.find("is not a number"), std::string::npos) << f.message;
}

TEST(FormatFinding, IsCompilerStyle) {
  EXPECT_EQ(FormatFinding("x.qot", {3, "boom"}), "x.qot:3: warning: boom");
}

}  // namespace
}  // namespace qotmake
