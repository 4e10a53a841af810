// SPDX-License-Identifier: MIT
#include "dumper.h"

#include <gtest/gtest.h>

#include "build_test_support.h"

namespace qotmake {
namespace {

// Turns source text into quote file bytes, dumps those bytes back to source text, and compares the
// result with literal text or builds it again and compares bytes. Build and Dump are the two
// directions and share no state. Some tests start from bytes written by hand or altered, to cover
// a count of 0, lost carriage returns and a missing signature.
std::string Build(const std::string& source) { return RunBuildOf({source}).bytes; }

std::string Dump(const std::string& bytes) { return DumpQuoteFile(ReadQuoteFile(bytes, "q.qot")); }

TEST(DumpQuoteFile, GivesTheSourceFormatBack) {
  const std::string bytes = Build(
      "title: \" Quotes \"\nfooter: \"x\" y\nframe: 14,4\ntext: 200 on 0\n%\n"
      "caf\xc3\xa9 \xe2\x99\xaa\n\n  indented\n%\n");
  // Colours given as numbers come back as names, 14,4 as yellow on red, but 200 stays a number.
  // The footer has quote marks of its own and gains an outer pair.
  EXPECT_EQ(
      Dump(bytes),
      "title: \" Quotes \"\nfooter: \"\"x\" y\"\nframe: yellow on red\ntext: 200 on black\n%\n"
      "caf\xc3\xa9 \xe2\x99\xaa\n\n  indented\n%\n");
}

TEST(DumpQuoteFile, RoundTripsTrickyQuotes) {
  const char* sources[] = {
      "%\n%%\n%\n%%%\n%\n",                                 // display lines of percent signs
      "title:\nfooter:\n%\ntitle: not a header here\n%\n",  // header-like text in a quote
      "%\n\n\nafter two empty lines\n%\n",                  // leading empty lines are shown
      "%\n\xe2\x98\xba\xe2\x98\xbb \xe2\x97\x8b\xe2\x97\x99 \xc2\xa0\xe2\x8c\x82\n%\n",  // pictographs,
                                                                                         // nbsp,
                                                                                         // house
      "footer: \xe2\x98\xbb in footer\n%\nx\n",  // 02h is kept in a footer
  };
  for (const char* source : sources) {
    const std::string bytes = Build(source);
    // Bytes are compared, not texts, because a dump may spell the same header in another way.
    EXPECT_EQ(Build(Dump(bytes)), bytes) << source;
  }
}

TEST(DumpQuoteFile, ShowsWhatTheViewerShows) {
  // Count 0: the viewer shows quote 1; a display line is cut at 70.
  const std::string bytes = std::string(
                                "\x03Q\x9CT\x02"
                                "0\x02"
                                "1\x02"
                                "2\x02"
                                "3\x02"
                                "4\x02\x02\r\n") +
                            std::string(75, 'a' + 2) + "\r\n";  // stored 'c' shows 'a'
  EXPECT_EQ(Dump(bytes), "title:\nfooter:\nframe: blue on green\ntext: cyan on red\n%\n" +
                             std::string(70, 'a') + "\n%\n");
}

TEST(DumpQuoteFile, ReadsLineFeedEndsAsTheWriterMeantThem) {
  const std::string bytes = Build("title: T\n%\nOne\n%\nTwo\nlines\n");
  std::string copied;  // line ends lost in a copy
  for (const char c : bytes)
    if (c != '\r') copied += c;
  // Each CR LF is now a bare line feed; building the dump again must bring the carriage returns
  // back.
  EXPECT_EQ(Build(Dump(copied)), bytes);
}

TEST(ReadQuoteFile, RefusesAFileWithoutTheSignatureInOneWording) {
  // The second input stops before the 02h that follows the signature and the third has an x in its
  // place, so matching the first four bytes is not enough.
  for (const char* bytes : {"hello world\r\n", "\x03Q\x9CT",
                            "\x03Q\x9Cx\x02"
                            "1\r\n"}) {
    try {
      ReadQuoteFile(bytes, "q.qot");
      ADD_FAILURE() << "read " << bytes;
    } catch (const Diagnostic& error) {
      EXPECT_EQ(error.Format(), std::string("q.qot: error: ") + NotAQuoteFile);
    }
  }
}

}  // namespace
}  // namespace qotmake
