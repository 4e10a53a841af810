// SPDX-License-Identifier: MIT
#pragma once
// The bytes of a quote file, as quote_file_reader reads them back: shown
// code page 437 bytes turned into their stored form, a quote's display
// lines joined by the field separator, and the header line.

#include <cstddef>
#include <string>
#include <string_view>

#include "colours.h"
#include "viewer/quote_file_format.h"

namespace qotmake {

/// Appends the stored form of `shown` (code page 437 bytes as the box shows
/// them) to `out`.
void AppendStored(std::string_view shown, std::string& out);

/// Appends the stored form of a quote line (no line end) to `out`: its
/// `count` display lines, `shown(l)` giving line l's shown bytes, each
/// stored, one separator between two.
template <typename ShownLine>
void AppendStoredQuote(std::size_t count, const ShownLine& shown, std::string& out) {
  for (std::size_t l = 0; l < count; ++l) {
    if (l > 0) out.push_back(static_cast<char>(qot::FieldSeparator));
    AppendStored(shown(l), out);
  }
}

/// The header line (no line end) of a file of `count` quotes; `title` and
/// `footer` are shown code page 437 bytes, stored as they are.
std::string EncodeHeaderLine(std::size_t count, ColourPair frame, ColourPair text,
                             const std::string& title, const std::string& footer);

}  // namespace qotmake
