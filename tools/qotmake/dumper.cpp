#include "dumper.h"

#include <algorithm>
#include <cstdint>

#include "codepage/cp437.h"
#include "colours.h"
#include "input_error.h"
#include "quote_file_reader.h"
#include "source_file.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

std::string Cut(const std::string& text, std::size_t limit) {
  return text.substr(0, std::min(text.size(), limit));
}

// A display line of only "%" gets one more, so it is not read as a separator.
std::string EscapeLine(const std::string& utf8) {
  const bool percents = !utf8.empty() && utf8.find_first_not_of('%') == std::string::npos;
  return percents ? '%' + utf8 : utf8;
}

}  // namespace

std::string DumpQuoteFile(std::string_view data, const std::string& name) {
  if (!HasQuoteSignature(data)) {
    throw InputError(SourceLocation{name},
                     "not a quote file: it does not open with the signature 03h 51h 9Ch 54h");
  }
  FileText text = ReadFileLines(data);
  if (text.lineFeedEnds) {
    // Meant as line ends, so read as such: the dump of a file whose line
    // ends were lost in a copy builds the file that was meant.
    std::string lines;
    for (const char c : data) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    text = ReadFileLines(lines);
  }
  const FileHeader header = ParseHeaderLine(text.lines.front().text);

  std::string out;
  const auto titleLine = [](const char* key, const std::string& shown) {
    const std::string value =
        QuoteHeaderValue(codepage::Cp437ToUtf8(Cut(shown, qot::MaxTitleLength)));
    return std::string(key) + ':' + (value.empty() ? "" : " ") + value + '\n';
  };
  out += titleLine("title", header.title);
  out += titleLine("footer", header.footer);
  out += "frame: " + ColourPairText({header.frameFore.value, header.frameBack.value}) + '\n';
  out += "text: " + ColourPairText({header.textFore.value, header.textBack.value}) + '\n';
  out += "%\n";

  // The viewer picks among QuoteCount quotes as an unsigned number, and
  // shows quote 1 when the count is 0.
  const std::size_t count =
      std::max<std::size_t>(static_cast<std::uint16_t>(header.quoteCount.value), 1);
  for (std::size_t k = 1; k <= count; ++k) {
    const std::string stored = k < text.lines.size() ? text.lines[k].text : std::string();
    auto lines = SplitQuoteLine(stored);
    if (lines.size() > ViewerMaxLines) lines.resize(ViewerMaxLines);
    for (const std::string& line : lines) {
      out += EscapeLine(codepage::Cp437ToUtf8(Cut(line, qot::MaxDisplayLineLength))) + '\n';
    }
    out += "%\n";
  }
  return out;
}

}  // namespace qotmake
