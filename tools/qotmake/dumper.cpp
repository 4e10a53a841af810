// SPDX-License-Identifier: MIT
#include "dumper.h"

#include <algorithm>

#include "codepage/cp437.h"
#include "colours.h"
#include "quote_file_reader.h"
#include "source_file.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

std::string Cut(const std::string& text, std::size_t limit) {
  return text.substr(0, std::min(text.size(), limit));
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

std::string DumpQuoteFile(const QuoteFile& file) {
  // Line ends lost in a copy are read as meant: the dump of such a file
  // builds the file that was meant.
  const QuoteFile meant = AsMeant(file);
  std::string out = HeaderBlock(meant.header) + "%\n";
  for (const ShownQuote& quote : ShownQuotes(meant)) {
    for (const std::string& line : quote.lines)
      out += EscapePercentLine(codepage::Cp437ToUtf8(line)) + '\n';
    out += "%\n";
  }
  return out;
}

}  // namespace qotmake
