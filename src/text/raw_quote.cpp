// SPDX-License-Identifier: MIT
#include "text/raw_quote.h"

#include <algorithm>

#include "codepage/cp437.h"

namespace qotmake {

void RawQuote::AddLine(std::string_view utf8, int number, int column) {
  lines.push_back({text.size(), utf8.size(), number, column});
  text.append(utf8);
}

void RawQuote::Clear() {
  text.clear();
  lines.clear();
  sourceBytes = 0;
}

// Steps as the line decoder does (source_conversion.cpp), so that columns counted
// here are the ones its characters stand in.
std::size_t CharacterBytes(std::string_view utf8) {
  if (utf8.empty()) return 0;
  if (static_cast<unsigned char>(utf8.front()) < 0x80) return 1;
  std::size_t length = 1;
  codepage::DecodeUtf8(utf8, length);
  return length > 0 ? length : 1;
}

SourceLocation RawQuote::Locate(const std::string& file, std::size_t offset) const {
  if (lines.empty()) return SourceLocation{file};
  // The last line starting at or before `offset`: an empty line shares its
  // start with the line after it, which holds the byte.
  const auto after =
      std::upper_bound(lines.begin(), lines.end(), offset,
                       [](std::size_t at, const RawLine& l) { return at < l.start; });
  const std::size_t index =
      after == lines.begin() ? 0 : static_cast<std::size_t>(after - lines.begin()) - 1;
  const RawLine& line = lines[index];
  const std::string_view bytes = Line(index);
  const std::size_t within = std::min(offset - std::min(offset, line.start), bytes.size());
  int column = line.column;
  for (std::size_t pos = 0; pos < within; pos += CharacterBytes(bytes.substr(pos))) ++column;
  return SourceLocation{file, line.line, column};
}

SourceLocation RawQuote::LineStart(const std::string& file, std::size_t index) const {
  return SourceLocation{file, lines[index].line, lines[index].column};
}

}  // namespace qotmake
