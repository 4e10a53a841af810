// SPDX-License-Identifier: MIT
// A quote file written by qotmake and read by the viewer's own code gives
// back the source: the header's values and every display line, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage/cp437.h"
#include "source_file.h"
#include "tools/build_test_support.h"
#include "viewer/quote_file.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "viewer/text_file.h"
#include "viewer_fixture.h"

namespace {

using Lines = std::vector<std::string>;  // shown code page 437 bytes

// The source text of `quotes`, UTF-8, quotes separated by "%" lines; a
// display line "%" is written "%%".
std::string SourceText(const std::vector<Lines>& quotes) {
  std::string text;
  for (const Lines& quote : quotes) {
    for (const std::string& line : quote)
      text += qotmake::EscapePercentLine(codepage::Cp437ToUtf8(line)) + "\n";
    text += "%\n";
  }
  return text;
}

// Every byte the file can store (not 00h, 0Bh, 18h) in lines of 64, none
// opening with 08h or ending in a space.
std::vector<Lines> EveryStorableByte() {
  std::vector<Lines> quotes(2);
  for (int b = 1; b <= 0xFF; ++b) {
    if (b == 0x0B || b == 0x18) continue;
    Lines& lines = quotes[b < 0x80 ? 0 : 1];
    if (lines.empty() || lines.back().size() == 64) lines.emplace_back();
    lines.back() += static_cast<char>(b);
  }
  return quotes;
}

class QotmakeRoundTrip : public viewer_test::SimTest {};

TEST_F(QotmakeRoundTrip, TheViewerReadsBackWhatQotmakeWrote) {
  std::vector<Lines> quotes = EveryStorableByte();
  quotes.push_back(
      {"", "after an empty first line", "", "\x08 opens a later line", "%", "  indented"});
  quotes.push_back({std::string(70, '\xDB')});
  quotes.push_back({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  quotes.push_back({"\x01"});

  const std::string title = "\x01\x0A\x08\xC9\xCD\xBB " + std::string(63, 'T');  // 70
  const std::string footer = "\x02 keeps \x02 its separators \x1B\x7F\xFF";
  qotmake::BuildOptions options;
  const qotmake::SourceLocation option{"--option", 0, 1};
  qotmake::ApplyHeaderValue(options.overrides, "title", codepage::Cp437ToUtf8(title), option, true);
  qotmake::ApplyHeaderValue(options.overrides, "footer", codepage::Cp437ToUtf8(footer), option,
                            true);
  qotmake::ApplyHeaderValue(options.overrides, "frame", "14,200", option);
  qotmake::ApplyHeaderValue(options.overrides, "text", "0,15", option);
  const qotmake::BuildRun built = qotmake::RunBuildOf({SourceText(quotes)}, options, {"rt.txt"});
  ASSERT_EQ(built.count, quotes.size()) << built.messages;

  sim::AddFile("RT.QOT", built.bytes);
  qot::QuoteFileName = std::string_view("rt.qot");
  qot::ReadQuoteSignature();
  EXPECT_TRUE(qot::SignatureMatches());
  qot::OpenTextFile("rt.qot", qot::CallSite::HeaderOpen);
  qot::ReadTextLine(qot::CallSite::HeaderRead);
  qot::ParseQuoteHeader();
  const qot::QuoteHeaderRecord& h = qot::QuoteHeader;
  EXPECT_EQ(h.QuoteCount, quotes.size());
  EXPECT_EQ(h.FrameFore, 14);
  EXPECT_EQ(h.FrameBack, 200);
  EXPECT_EQ(h.TextFore, 0);
  EXPECT_EQ(h.TextBack, 15);
  EXPECT_EQ(h.Title.View(), title);
  EXPECT_EQ(h.Footer.View(), footer);
  for (std::size_t q = 0; q < quotes.size(); ++q) {
    qot::ReadTextLine(qot::CallSite::QuoteRead);
    qot::SplitQuote();
    Lines shown;
    for (int i = 0; i < qot::LineCount; ++i)
      shown.emplace_back(qot::QuoteLines[static_cast<std::size_t>(i)].View());
    EXPECT_EQ(shown, quotes[q]) << "quote " << q + 1;
  }
  qot::ReadTextLine(qot::CallSite::QuoteRead);
  EXPECT_TRUE(qot::LineBuffer.Empty()) << "nothing after the last quote";
  qot::CloseTextFile(qot::CallSite::QuoteClose);
}

}  // namespace
