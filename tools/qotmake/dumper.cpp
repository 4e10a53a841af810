#include "dumper.h"

#include <algorithm>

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

std::string HeaderBlock(const FileHeader& header) {
  const auto titleLine = [](const char* key, const std::string& shown) {
    const std::string value =
        QuoteHeaderValue(codepage::Cp437ToUtf8(Cut(shown, qot::MaxTitleLength)));
    return std::string(key) + ':' + (value.empty() ? "" : " ") + value + '\n';
  };
  return titleLine("title", header.title) + titleLine("footer", header.footer) +
         "frame: " + ColourPairText({header.frameFore.value, header.frameBack.value}) + '\n' +
         "text: " + ColourPairText({header.textFore.value, header.textBack.value}) + '\n';
}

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
  std::string out = HeaderBlock(header) + "%\n";
  for (const auto& quote : ShownQuotes(text, header)) {
    for (const std::string& line : quote) out += EscapeLine(codepage::Cp437ToUtf8(line)) + '\n';
    out += "%\n";
  }
  return out;
}

}  // namespace qotmake
