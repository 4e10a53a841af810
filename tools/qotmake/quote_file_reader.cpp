// SPDX-License-Identifier: MIT
#include "quote_file_reader.h"

#include <algorithm>
#include <cstdint>

#include "codepage/cp437.h"
#include "text/diagnostic.h"
#include "input_file.h"
#include "viewer/header_fields.h"
#include "viewer/header_number.h"
#include "viewer/quote_file_format.h"
#include "viewer/quote_layout.h"
#include "viewer/text_lines.h"

namespace qotmake {
namespace {

// Turns a quote file's bytes into lines, header fields and quotes by running the viewer's own
// routines over them, so that both agree on what a file says. ReadFileLines cuts the bytes into
// lines, ParseHeaderLine takes the first one apart, and ShownQuotes later pairs the lines after it
// with the header's count. Files from a path or a stream end in the ReadQuoteFile that takes a
// string, where the signature is checked before any parsing.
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
  // The size goes back in 16 bits, so a block stops at 65,535 bytes: 70,000 bytes are handed out
  // as 65,535, then 4,465, then 0.
  const std::size_t size = std::min<std::size_t>(blocks.data.size() - blocks.next, 0xFFFF);
  bytes = reinterpret_cast<const std::uint8_t*>(blocks.data.data()) + blocks.next;
  blocks.next += size;
  return static_cast<std::uint16_t>(size);
}

// The display lines of `stored` into `quote`, at most `maxLines` of at most
// `maxWidth` characters, with the column each starts at.
void SplitStored(std::string_view stored, std::size_t maxLines, std::size_t maxWidth,
                 ShownQuote& quote) {
  std::string_view rest = stored;
  for (std::string_view part; quote.lines.size() < maxLines && qot::TakeDisplayLine(rest, part);) {
    std::string& shown = quote.lines.emplace_back(part.substr(0, std::min(part.size(), maxWidth)));
    for (char& c : shown) c = static_cast<char>(qot::Unscramble(static_cast<std::uint8_t>(c)));
    // `part` points into `stored`, so the pointer difference is its offset: after a first line of
    // 5 bytes and its separator, the second starts at offset 6, column 7.
    quote.columns.push_back(static_cast<std::size_t>(part.data() - stored.data()) + 1);
  }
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
  // Without a Ctrl-Z, `ctrlZ` is npos and this is the whole of `data`.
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
  // The length test also keeps std::equal within `data`; the signature alone, with nothing after
  // it, is refused.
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
  // Must stay in the order of the file's fields: Field[0] is the signature, so n = 0 reads
  // Field[1], the quote count.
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
  ShownQuote quote;
  SplitStored(stored, SIZE_MAX, SIZE_MAX, quote);
  return quote.lines;
}

QuoteFile ReadQuoteFile(std::string data, std::string name) {
  // Has to precede the parsing, which takes the first line for granted, and the move of `name`,
  // which the message needs.
  if (!HasQuoteSignature(data)) throw Diagnostic(SourceLocation{name}, NotAQuoteFile);
  QuoteFile file;
  file.name = std::move(name);
  file.bytes = std::move(data);
  file.text = ReadFileLines(file.bytes);
  file.header = ParseHeaderLine(file.text.lines.front().text);
  return file;
}

QuoteFile ReadQuoteFile(ByteSource& bytes, std::string name) {
  constexpr std::size_t Block = 1 << 16;
  std::string data;
  for (;;) {
    const std::size_t at = data.size();
    data.resize(at + Block);
    const std::size_t got = bytes.Read(data.data() + at, Block);
    // Trims the block to what arrived; a short read goes on, and only a read of 0 ends the loop.
    data.resize(at + got);
    if (got == 0) break;
    // Tested after each block, so `data` passes the limit by 64 KB at most before the throw.
    if (data.size() > MaxQuoteFileBytes) {
      throw Diagnostic(SourceLocation{name}, "this quote file is over " +
                                                 std::to_string(MaxQuoteFileBytes >> 20) +
                                                 " MB, more than the format holds; not read");
    }
  }
  return ReadQuoteFile(std::move(data), std::move(name));
}

QuoteFile OpenQuoteFile(const std::string& path) {
  InputFile input(path);
  return ReadQuoteFile(input, input.Name());
}

QuoteFile AsMeant(QuoteFile file) {
  if (!file.text.lineFeedEnds) return file;
  std::string lines;
  for (const char c : file.bytes) lines += c == Lf ? std::string("\r\n") : std::string(1, c);
  // Lines and header came from the one-line reading, so the changed bytes are parsed afresh. The
  // result contains carriage returns, so a second call returns it as it is.
  return ReadQuoteFile(std::move(lines), file.name);
}

std::vector<ShownQuote> ShownQuotes(const QuoteFile& file) {
  const FileText& text = file.text;
  const std::size_t count =
      std::max<std::size_t>(static_cast<std::uint16_t>(file.header.quoteCount.value), 1);
  std::vector<ShownQuote> quotes;
  for (std::size_t k = 1; k <= count; ++k) {
    ShownQuote& quote = quotes.emplace_back();
    if (k >= text.lines.size()) continue;
    quote.line = text.lines[k].number;
    SplitStored(text.lines[k].text, qot::QuoteLineSlots, qot::MaxDisplayLineLength, quote);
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
