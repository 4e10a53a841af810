#include "checker.h"

#include <gtest/gtest.h>

#include "quote_builder.h"

namespace qotmake {
namespace {

const std::string kSig = "\x03Q\x9CT";

std::string Header(const std::string& count, const std::string& rest =
                                                 "14\x02"
                                                 "1\x02"
                                                 "15\x02"
                                                 "1\x02"
                                                 "T\x02"
                                                 "F") {
  return kSig + "\x02" + count + "\x02" + rest + "\r\n";
}

std::string Quote(const std::vector<std::string>& lines) { return EncodeQuoteLine(lines) + "\r\n"; }

struct BrokenFile {
  const char* name;
  std::string bytes;
  int line;
  const char* message;
};

TEST(CheckQuoteFile, EachBrokenFileGivesItsDiagnostic) {
  const BrokenFile cases[] = {
      {"too short", kSig, 1, "not a quote file"},
      {"wrong signature",
       "\x03Q\x9Cx\x02"
       "1\r\n",
       1, "not a quote file"},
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
       kSig +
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
       kSig +
           "\x02"
           "1\x02"
           "1\x02"
           "1\x02"
           "1\x02"
           "1\x02\x02\n" +
           EncodeQuoteLine({"a"}) + "\n",
       1, "line feed without a carriage return"},
      {"Ctrl-Z early", Header("2") + Quote({"a"}) + "\x1A" + Quote({"b"}), 3,
       "Ctrl-Z (1Ah) ends the text here"},
      {"line over 255", Header("1") + std::string(256, 'x') + "\r\n", 2, "line is 256 bytes long"},
  };
  for (const BrokenFile& c : cases) {
    const auto findings = CheckQuoteFile(c.bytes);
    bool found = false;
    std::string all;
    for (const Finding& f : findings) {
      all += std::to_string(f.line) + ": " + f.message + "\n";
      if (f.line == c.line && f.message.find(c.message) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << c.name << ": wanted line " << c.line << " '" << c.message << "', got\n"
                       << all;
  }
}

TEST(CheckQuoteFile, ABuiltFileIsClean) {
  BuildOptions options;
  const auto built =
      BuildQuoteFile({ParseSource("title: T\n%\nOne\n%\nTwo\nlines\n", "q.txt")}, options);
  EXPECT_TRUE(CheckQuoteFile(built.bytes).empty());
}

TEST(CheckQuoteFile, AMissingSeparatorIsNotAlsoReportedAsBadNumbers) {
  const auto findings = CheckQuoteFile(kSig +
                                       "\x02"
                                       "1\x02"
                                       "14 Title\r\n" +
                                       Quote({"a"}));
  for (const Finding& f : findings)
    EXPECT_EQ(f.message.find("is not a number"), std::string::npos) << f.message;
}

TEST(FormatFinding, IsCompilerStyle) {
  EXPECT_EQ(FormatFinding("x.qot", {3, "boom"}), "x.qot:3: warning: boom");
}

}  // namespace
}  // namespace qotmake
