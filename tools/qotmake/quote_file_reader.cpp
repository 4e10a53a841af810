#include "quote_file_reader.h"

#include <algorithm>

#include "codepage/cp437.h"
#include "viewer/header_fields.h"
#include "viewer/header_number.h"
#include "viewer/quote_file_format.h"
#include "viewer/quote_layout.h"
#include "viewer/text_lines.h"

namespace qotmake {
namespace {

constexpr char Cr = static_cast<char>(qot::CarriageReturn);
constexpr char Lf = static_cast<char>(qot::LineFeed);
constexpr char CtrlZ = static_cast<char>(qot::EndOfText);

// The data handed to the viewer's line reader in blocks it can count.
struct Blocks {
  std::string_view data;
  std::size_t next = 0;
};

std::uint16_t NextBlock(void* context, const std::uint8_t*& bytes) {
  Blocks& blocks = *static_cast<Blocks*>(context);
  const std::size_t size = std::min<std::size_t>(blocks.data.size() - blocks.next, 0xFFFF);
  bytes = reinterpret_cast<const std::uint8_t*>(blocks.data.data()) + blocks.next;
  blocks.next += size;
  return static_cast<std::uint16_t>(size);
}

}  // namespace

FileText ReadFileLines(std::string_view data) {
  FileText text;
  Blocks blocks{data};
  qot::TextLineReader reader;
  reader.Start(NextBlock, &blocks);
  for (int number = 1; !reader.Exhausted(); ++number) {
    qot::ShortString<255> kept;
    FileLine& line = text.lines.emplace_back();
    line.fullLength = reader.ReadLine(&kept);
    line.text = std::string(kept.View());
    line.number = number;
  }
  // What the reader never passes, for the checker's report.
  const auto ctrlZ = data.find(CtrlZ);
  const std::string_view read = data.substr(0, ctrlZ);
  if (ctrlZ != std::string_view::npos) {
    text.stoppedAtCtrlZ = ctrlZ + 1 < data.size();
    text.bytesAfterCtrlZ = data.size() - ctrlZ - 1;
    // After a finished line end the Ctrl-Z opens a line of its own.
    const bool afterLineEnd = read.empty() || read.back() == Cr || read.ends_with("\r\n");
    const int lines = static_cast<int>(text.lines.size());
    text.ctrlZLine = afterLineEnd ? lines + 1 : lines;
  }
  text.lineFeedEnds =
      read.find(Cr) == std::string_view::npos && read.find(Lf) != std::string_view::npos;
  return text;
}

bool HasQuoteSignature(std::string_view data) {
  return data.size() > qot::QuoteSignature.size() &&
         std::equal(qot::QuoteSignature.begin(), qot::QuoteSignature.end(), data.begin(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

HeaderNumber ParseHeaderNumber(std::string_view field) {
  HeaderNumber number;
  number.malformed = !qot::ReadHeaderNumber(field, number.value);
  return number;
}

FileHeader ParseHeaderLine(std::string_view line) {
  const qot::HeaderFields fields = qot::SplitHeaderLine(line);
  FileHeader header;
  header.missingSeparator = fields.MissingSeparator;
  HeaderNumber* numbers[5] = {&header.quoteCount, &header.frameFore, &header.frameBack,
                              &header.textFore, &header.textBack};
  for (int n = 0; n < 5; ++n) {
    header.rawFields[n] = std::string(fields.Field[n + 1]);
    *numbers[n] = ParseHeaderNumber(fields.Field[n + 1]);
  }
  header.title = std::string(fields.Field[6]);
  header.footer = std::string(fields.Rest);
  return header;
}

std::vector<std::string> SplitQuoteLine(std::string_view stored) {
  std::vector<std::string> lines;
  for (std::string_view part; qot::TakeDisplayLine(stored, part);) {
    std::string& shown = lines.emplace_back(part);
    for (char& c : shown) c = static_cast<char>(qot::Unscramble(static_cast<std::uint8_t>(c)));
  }
  return lines;
}

std::vector<std::vector<std::string>> ShownQuotes(const FileText& text, const FileHeader& header) {
  const std::size_t count =
      std::max<std::size_t>(static_cast<std::uint16_t>(header.quoteCount.value), 1);
  std::vector<std::vector<std::string>> quotes;
  for (std::size_t k = 1; k <= count; ++k) {
    auto& lines = quotes.emplace_back(k < text.lines.size() ? SplitQuoteLine(text.lines[k].text)
                                                            : std::vector<std::string>());
    if (lines.size() > qot::QuoteLineSlots) lines.resize(qot::QuoteLineSlots);
    for (std::string& line : lines) line.resize(std::min(line.size(), qot::MaxDisplayLineLength));
  }
  return quotes;
}

std::string ShownText(const std::vector<std::string>& shownLines) {
  std::string text;
  for (std::size_t i = 0; i < shownLines.size(); ++i)
    text += (i == 0 ? "" : " / ") + codepage::Cp437ToUtf8(shownLines[i]);
  return text;
}

}  // namespace qotmake
