// SPDX-License-Identifier: MIT
#include "quote_file_writer.h"

#include <cstdint>

namespace qotmake {

// Scrambles shown bytes onto the end of a caller's string, and builds the header line, whose title
// and footer are not scrambled.
void AppendStored(std::string_view shown, std::string& out) {
  const std::size_t at = out.size();
  // May move the buffer of `out`, so `shown` must not point into it.
  out.resize(at + shown.size());
  char* stored = out.data() + at;
  for (std::size_t i = 0; i < shown.size(); ++i)
    stored[i] = static_cast<char>(qot::Scramble(static_cast<std::uint8_t>(shown[i])));
}

std::string EncodeHeaderLine(std::size_t count, ColourPair frame, ColourPair text,
                             const std::string& title, const std::string& footer) {
  std::string line(qot::QuoteSignature.begin(), qot::QuoteSignature.end());
  // The separator goes before each value, so none follows the footer.
  const auto field = [&line](const std::string& value) {
    line.push_back(static_cast<char>(qot::FieldSeparator));
    line += value;
  };
  field(std::to_string(count));
  field(std::to_string(frame.fore));
  field(std::to_string(frame.back));
  field(std::to_string(text.fore));
  field(std::to_string(text.back));
  field(title);
  field(footer);
  return line;
}

}  // namespace qotmake
