// SPDX-License-Identifier: MIT
#include "source_file.h"

#include <gtest/gtest.h>

namespace qotmake {
namespace {

// A source read whole: its header block's settings and problems, and its quotes.
struct Parsed {
  HeaderSettings header;
  std::vector<Diagnostic> headerErrors;
  // Blocks in source order; a quote's position here is the index the tests use.
  std::vector<RawQuote> quotes;
};

// Reads in the order the source stands: the header's settings and errors are copied first, then
// NextQuote runs until it returns false. One RawQuote serves for all calls, so each is copied into
// the result before the next call fills it again.
Parsed ReadSource(std::string_view text) {
  StringSource bytes(text);
  SourceReader reader(bytes, "f");
  Parsed parsed{reader.Header(), reader.HeaderErrors(), {}};
  for (RawQuote quote; reader.NextQuote(quote);) parsed.quotes.push_back(quote);
  return parsed;
}

// Copies every line into a string of its own, so that whole sources compare against plain nested
// lists.
std::vector<std::vector<std::string>> Texts(const Parsed& source) {
  std::vector<std::vector<std::string>> quotes;
  for (const RawQuote& quote : source.quotes) {
    auto& lines = quotes.emplace_back();
    for (std::size_t l = 0; l < quote.lines.size(); ++l) lines.emplace_back(quote.Line(l));
  }
  return quotes;
}

TEST(SourceReader, FortuneStyleWithoutHeader) {
  const Parsed source = ReadSource("one\r\ntwo\r\n%\r\nthree\n%\n");
  EXPECT_EQ(Texts(source), (std::vector<std::vector<std::string>>{{"one", "two"}, {"three"}}));
  EXPECT_FALSE(source.header.title);
  EXPECT_EQ(source.quotes[1].lines[0].line, 4);
}

// The byte order mark must not become part of the first key, or "title" would not be recognised.
TEST(SourceReader, HeaderBlockEndsAtItsFirstOtherLine) {
  const Parsed closed = ReadSource("\xEF\xBB\xBFtitle: T\nframe: yellow on red\n\nquote\n");
  EXPECT_EQ(closed.header.title, "T");
  EXPECT_EQ(closed.header.frame, (ColourPair{14, 4}));
  EXPECT_EQ(Texts(closed), (std::vector<std::vector<std::string>>{{"quote"}}));

  // Without a blank or % line the next line already belongs to the first quote.
  const Parsed open = ReadSource("footer: F\n\n\nquote\n");
  // One blank line closes the header and is used up by it. The second is already text, so the
  // quote starts with an empty line.
  EXPECT_EQ(Texts(open), (std::vector<std::vector<std::string>>{{"", "quote"}}));

  // Only the first lines can be the header: a key later on is text.
  EXPECT_EQ(Texts(ReadSource("quote\n%\ntitle: y\n")),
            (std::vector<std::vector<std::string>>{{"quote"}, {"title: y"}}));
}

// Only the outermost pair of quotes is taken off: ""x"" gives "x" with its own quotes. A literal
// value, as from an option, skips both trimming and unquoting. QuoteHeaderValue goes the other way
// and adds a pair just where reading would lose something, so "a b" stays bare.
TEST(SourceReader, QuotedTitlesKeepTheirSpaces) {
  EXPECT_EQ(ReadSource("title: \"  padded \"\n").header.title, "  padded ");
  EXPECT_EQ(ReadSource("title:   plain  \n").header.title, "plain");
  EXPECT_EQ(ReadSource("title: \"\"x\"\"\n").header.title, "\"x\"");
  HeaderSettings option;
  ApplyHeaderValue(option, "title", " \"as typed\" ", {"--title"}, /*literal=*/true);
  EXPECT_EQ(option.title, " \"as typed\" ");
  EXPECT_EQ(QuoteHeaderValue(" a"), "\" a\"");
  EXPECT_EQ(QuoteHeaderValue("\"a\""), "\"\"a\"\"");
  EXPECT_EQ(QuoteHeaderValue("a b"), "a b");
}

// A line of nothing but percent signs, two or more, loses one: %% reads as % and %%% as %%. A
// single % separates, and a % after other text is left as it is.
TEST(SourceReader, PercentLinesEscapeOnePercent) {
  EXPECT_EQ(Texts(ReadSource("%%\n%%%\n50%\n%\n")),
            (std::vector<std::vector<std::string>>{{"%", "%%", "50%"}}));
}

TEST(SourceReader, BadHeaderValueIsLocated) {
  const Parsed source = ReadSource("title: ok\ntext: white on nothing\n");
  ASSERT_EQ(source.headerErrors.size(), 1u);
  // The value starts in column 7, after the six characters of "text: ". The compared prefix is 14
  // characters long, which leaves the wording of the message free.
  EXPECT_EQ(source.headerErrors[0].Format().substr(0, 14), "f:2:7: error: ");
}

TEST(ParseColour, NamesNumbersAndSpellings) {
  struct Case {
    const char* text;
    int colour;  // -1: not a colour
  };
  const Case cases[] = {
      {"black", 0},
      {"Blue", 1},
      {"light-grey", 7},
      {"lightgray", 7},
      {"Light Gray", 7},
      {"grey", 7},
      {"dark-grey", 8},
      {"darkgray", 8},
      {"light_blue", 9},
      {"bright blue", 9},
      {"LIGHT-MAGENTA", 13},
      {"yellow", 14},
      {"white", 15},
      {"brown", 6},
      {"0", 0},
      {"15", 15},
      {"255", 255},
      {" 7 ", 7},
      {"256", -1},
      {"-1", -1},
      {"", -1},
      {"mauve", -1},
      {"light", -1},
      {"1e", -1},
  };
  for (const Case& c : cases) {
    const auto colour = ParseColour(c.text);
    // Colours run from 0 to 255, so -1 can stand for "no colour" without hiding a valid result.
    EXPECT_EQ(colour.value_or(-1), c.colour) << '"' << c.text << '"';
  }
}

TEST(ParseColourPair, BothForms) {
  EXPECT_EQ(ParseColourPair("yellow on blue"), (ColourPair{14, 1}));
  EXPECT_EQ(ParseColourPair("light grey ON dark grey"), (ColourPair{7, 8}));
  EXPECT_EQ(ParseColourPair("14,1"), (ColourPair{14, 1}));
  EXPECT_EQ(ParseColourPair(" white , red "), (ColourPair{15, 4}));
  EXPECT_FALSE(ParseColourPair("yellow"));
  EXPECT_FALSE(ParseColourPair("yellow on"));
  // A number without a name is written as digits, so every pair has a text.
  EXPECT_EQ(ColourPairText({7, 200}), "light-grey on 200");
}

}  // namespace
}  // namespace qotmake
