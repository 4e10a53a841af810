// SPDX-License-Identifier: MIT
#pragma once
// Quote files written byte by byte, apart from the viewer's and qotmake's
// code, for the C++ tests: the same layout and names as quote_bytes.py.
//
// The layout: the signature 03h 51h 9Ch 54h, then the header fields separated
// by 02h (quote count, frame colours, text colours, title, footer), CR LF;
// then one line per quote, its display lines separated by 02h, each shown
// byte stored as byte + 2 modulo 256.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quote_bytes {

inline const std::string Signature = "\x03Q\x9CT";
inline const std::string Separator = "\x02";
inline const std::string LineEnd = "\r\n";

/// Frame foreground and background, text foreground and background, as
/// written (a test may write malformed numbers).
using Colours = std::array<std::string, 4>;

/// A display line as the file stores it: each byte + 2, modulo 256.
inline std::string Scramble(std::string_view shown) {
  std::string stored;
  for (char c : shown) stored += static_cast<char>(static_cast<unsigned char>(c) + 2);
  return stored;
}

/// The header line (without its line end); the count as written.
inline std::string HeaderLine(const std::string& count,
                              const Colours& colours = {"15", "1", "14", "1"},
                              const std::string& title = "Title",
                              const std::string& footer = "Footer") {
  std::string line = Signature + Separator + count;
  for (const std::string& c : colours) line += Separator + c;
  return line + Separator + title + Separator + footer;
}

/// One quote's stored line (without its line end).
inline std::string QuoteLine(const std::vector<std::string>& displayLines) {
  std::string line;
  for (std::size_t i = 0; i < displayLines.size(); ++i) {
    if (i > 0) line += Separator;
    line += Scramble(displayLines[i]);
  }
  return line;
}

/// A whole quote file: the header, then one line per quote (its display
/// lines in code page 437). The count is the number of quotes unless given.
inline std::string QuoteFileBytes(const std::vector<std::vector<std::string>>& quotes,
                                  const std::string& title = "Title",
                                  const std::string& footer = "Footer",
                                  const Colours& colours = {"15", "1", "14", "1"},
                                  const std::string& count = "") {
  std::string bytes =
      HeaderLine(count.empty() ? std::to_string(quotes.size()) : count, colours, title, footer) +
      LineEnd;
  for (const auto& quote : quotes) bytes += QuoteLine(quote) + LineEnd;
  return bytes;
}

}  // namespace quote_bytes
