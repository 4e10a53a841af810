// SPDX-License-Identifier: MIT
// The split never stores past the table: a quote with more display lines
// than fit on the screen loses its last ones rather than the box leaving
// the screen.
#include "viewer/quote_layout.h"

#include <algorithm>

#include "viewer/quote_file_format.h"
#include "viewer/quote_header.h"
#include "viewer/text_file.h"

namespace qot {

// Turns the stored quote in LineBuffer into readable lines and works out the frame around them.
// SplitQuote has to run first, since LayoutQuoteBox measures the lines it leaves in QuoteLines.
// The titles in QuoteHeader must be set by then too, as they can widen the box.
std::array<ShortString<70>, QuoteLineSlots> QuoteLines;
std::int16_t LineCount = 0;
std::int16_t BoxWidth = 0;
std::int16_t LongestLine = 0;
std::int16_t LinePad = 0;
QuoteBoxRect QuoteBox;

namespace {

void AddDisplayLine(std::string_view stored) {
  if (static_cast<std::size_t>(LineCount) >= QuoteLineSlots) return;
  ShortString<70>& entry = QuoteLines[static_cast<std::size_t>(LineCount)];
  entry = stored;
  // Restored only after the cut: a stored 04h becomes 02h here and would otherwise pass for a
  // separator.
  for (std::size_t i = 0; i < entry.Length(); ++i) entry[i] = Unscramble(entry[i]);
  ++LineCount;
}

std::int16_t LengthOf(const ShortString<70>& text) {
  return static_cast<std::int16_t>(text.Length());
}

}  // namespace

void SplitQuote() {
  LineCount = 0;
  std::string_view rest = LineBuffer.View();
  for (std::string_view line; TakeDisplayLine(rest, line);) AddDisplayLine(line);
  LineBuffer.Clear();
}

void LayoutQuoteBox() {
  LongestLine = 0;
  for (std::int16_t i = 0; i < LineCount; ++i)
    LongestLine = std::max(LongestLine, LengthOf(QuoteLines[static_cast<std::size_t>(i)]));
  BoxWidth = std::max({LengthOf(QuoteHeader.Title), LengthOf(QuoteHeader.Footer), LongestLine});
  QuoteBox.BoxTop = static_cast<std::int16_t>((24 - LineCount) / 2);
  QuoteBox.BoxBottom = static_cast<std::int16_t>(QuoteBox.BoxTop + LineCount + 3);
  // A BoxWidth of 70 gives columns 4 to 77.
  QuoteBox.BoxLeft = static_cast<std::int16_t>((80 - (BoxWidth + 2)) / 2);
  QuoteBox.BoxRight = static_cast<std::int16_t>(QuoteBox.BoxLeft + BoxWidth + 3);
  // One pad for all lines keeps their left edges aligned: widths 30 and 21 give 4.
  LinePad = static_cast<std::int16_t>(BoxWidth > LongestLine ? (BoxWidth - LongestLine) / 2 : 0);
}

}  // namespace qot
