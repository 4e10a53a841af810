// SPDX-License-Identifier: MIT
#include "quote_file_reader.h"

#include <gtest/gtest.h>

namespace qotmake {
namespace {

// Checks how the bytes of a quote file are taken apart, from the whole data down to single fields:
// data into lines, the header line into numbers and texts, and a quote line into display lines.
// The inputs are literal bytes, so no builder is involved. The expected results include odd input
// that is accepted or cut short and not rejected, since the reader is to follow the viewer.
struct NumberCase {
  const char* field;
  int value;
  bool malformed;
};

TEST(ParseHeaderNumber, FollowsTheViewersRule) {
  // The number is read as 32 bits and its low 16 bits are kept as a signed value: 65537 gives 1,
  // and 2147483647, 7FFFFFFFh, gives -1. What does not fit 32 bits is malformed and gives 0.
  // Spaces may lead but not follow.
  const NumberCase cases[] = {
      {"5", 5, false},         {" 15", 15, false},        {"15 ", 0, true},
      {"+7", 7, false},        {"-1", -1, false},         {"$0F", 15, false},
      {"$FFFF", -1, false},    {"-$10", -16, false},      {"65537", 1, false},
      {"", 0, true},           {"  ", 0, true},           {"-", 0, true},
      {"$", 0, true},          {"1x", 0, true},           {"2147483647", -1, false},
      {"2147483648", 0, true}, {"-2147483648", 0, false}, {"$FFFFFFFF", -1, false},
      {"$100000000", 0, true},
  };
  for (const NumberCase& c : cases) {
    const HeaderNumber n = ParseHeaderNumber(c.field);
    EXPECT_EQ(n.value, c.value) << '"' << c.field << '"';
    EXPECT_EQ(n.malformed, c.malformed) << '"' << c.field << '"';
  }
}

TEST(ParseHeaderLine, MissingSeparatorMovesTheRestIntoTheFooter) {
  const FileHeader full = ParseHeaderLine(
      "\x03Q\x9CT\x02"
      "5\x02"
      "15\x02"
      "1\x02"
      "14\x02"
      "4\x02"
      "T\x02"
      "F\x02"
      "G");
  EXPECT_EQ(full.quoteCount.value, 5);
  EXPECT_EQ(full.textBack.value, 4);
  EXPECT_EQ(full.title, "T");
  // The footer takes everything after the title's separator, so a further 02h stays in it.
  EXPECT_EQ(full.footer, "F\x02G");
  EXPECT_EQ(full.missingSeparator, 0);

  const FileHeader cut = ParseHeaderLine(
      "\x03Q\x9CT\x02"
      "5\x02"
      "15\x02"
      "1\x02"
      "14\x02"
      "4");
  // Counted from 1, with the one after the signature first: five are present and the sixth is
  // missing. The 4 that should be the text background therefore lands in the footer, and the
  // fields it skipped stay 0 or empty.
  EXPECT_EQ(cut.missingSeparator, 6);
  EXPECT_EQ(cut.textBack.value, 0);
  EXPECT_EQ(cut.title, "");
  EXPECT_EQ(cut.footer, "4");
}

TEST(ReadFileLines, KeepsTheViewersLineConventions) {
  const FileText text = ReadFileLines("a\r\nb\rc\nd\r" + std::string(300, 'x') + "\r\nlast");
  ASSERT_EQ(text.lines.size(), 5u);
  EXPECT_EQ(text.lines[1].text, "b");
  // A carriage return alone ends a line, but a line feed that does not follow one is ordinary
  // text.
  EXPECT_EQ(text.lines[2].text, "c\nd");
  EXPECT_FALSE(text.lineFeedEnds);
  EXPECT_EQ(text.lines[3].text.size(), 255u);
  EXPECT_EQ(text.lines[3].fullLength, 300u);
  EXPECT_EQ(text.lines[4].text, "last");
  EXPECT_FALSE(text.stoppedAtCtrlZ);
  // With no carriage return anywhere the line feeds were meant as line ends.
  const FileText unix = ReadFileLines("a\nb\n");
  EXPECT_TRUE(unix.lineFeedEnds);
  // The flag only reports the line feeds; the data is still not split at them.
  EXPECT_EQ(unix.lines.size(), 1u);
}

// The viewer's line reader takes the data in blocks of 65,535 bytes; a line
// end or a Ctrl-Z on a block's edge reads as anywhere else.
TEST(ReadFileLines, LinesAcrossBlockEdges) {
  struct Case {
    const char* what;
    std::string data;
    std::vector<std::size_t> lengths;  // fullLength of each line
    std::string last;                  // text of the last line
  };
  const std::string x(65534, 'x');
  const Case cases[] = {
      {"CR LF on the edge", x + "\r\ny", {65534, 1}, "y"},
      {"LF first in the next block", x + "x\r\ny", {65535, 1}, "y"},
      {"Ctrl-Z first in the next block", x + "x\r\x1Ay", {65535}, std::string(255, 'x')},
      {"a line longer than a block", std::string(70000, 'x') + "\r\ny", {70000, 1}, "y"},
  };
  for (const Case& c : cases) {
    const FileText text = ReadFileLines(c.data);
    // Fatal, because the loop below indexes lines by the expected count.
    ASSERT_EQ(text.lines.size(), c.lengths.size()) << c.what;
    for (std::size_t i = 0; i < c.lengths.size(); ++i)
      EXPECT_EQ(text.lines[i].fullLength, c.lengths[i]) << c.what << ", line " << i + 1;
    // In the Ctrl-Z case the y is not read and no empty line is added, so the last text is the
    // long line cut to 255.
    EXPECT_EQ(text.lines.back().text, c.last) << c.what;
  }
}

TEST(ReadFileLines, CtrlZEndsTheText) {
  const FileText mid = ReadFileLines(
      "a\r\nb\x1A"
      "c\r\nd\r\n");
  EXPECT_EQ(mid.lines.size(), 2u);
  EXPECT_EQ(mid.lines[1].text, "b");
  EXPECT_TRUE(mid.stoppedAtCtrlZ);
  EXPECT_EQ(mid.ctrlZLine, 2);
  // The 6 bytes are c, CR, LF, d, CR and LF; the Ctrl-Z itself is not counted.
  EXPECT_EQ(mid.bytesAfterCtrlZ, 6u);

  const FileText atLineStart = ReadFileLines(
      "a\r\n\x1A"
      "b");
  EXPECT_EQ(atLineStart.ctrlZLine, 2);
  EXPECT_FALSE(ReadFileLines("a\r\n\x1A").stoppedAtCtrlZ);  // the usual end-of-file mark
}

TEST(SplitQuoteLine, SeparatorsAsTheViewerSplitsThem) {
  // 02h ends a display line, so one at the end adds no empty line, while two in a row enclose one.
  // Stored codes are 2 higher than shown ones: J is H.
  EXPECT_EQ(SplitQuoteLine(""), (std::vector<std::string>{}));
  EXPECT_EQ(SplitQuoteLine("\x02"), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitQuoteLine("J\x02"), (std::vector<std::string>{"H"}));
  EXPECT_EQ(SplitQuoteLine("J\x02\x02"
                           "K"),
            (std::vector<std::string>{"H", "", "I"}));
}

}  // namespace
}  // namespace qotmake
