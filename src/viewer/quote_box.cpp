// SPDX-License-Identifier: MIT
// The cursor is hidden before the window records it, so closing the window
// hides it again; only the final RestoreCursor shows it, in the display's
// usual shape whatever shape it had before the run.
#include "viewer/quote_box.h"

#include <cstdint>

#include "input/key_reader.h"
#include "screen/frames.h"
#include "screen/writer.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "windows/cursor.h"
#include "windows/window_stack.h"

namespace qot {
namespace {

// A screen coordinate or colour as the writers take it. The box lies within
// the 80 x 25 screen and colours are 0..15, so the value always fits; the
// arithmetic around it is int.
constexpr std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

// A title set into a border row between the box's outer columns, with a space
// on either side; an empty title leaves the border unbroken.
void WriteBorderTitle(const ShortString<70>& title, std::int16_t row) {
  if (title.Empty()) return;
  ScreenText text(" ");
  text.Append(title);
  text.Append(" ");
  WriteCentred(Byte(QuoteBox.BoxLeft), Byte(QuoteBox.BoxRight), Byte(row),
               Byte(QuoteHeader.FrameFore), Byte(QuoteHeader.FrameBack), text);
}

}  // namespace

void DrawQuoteBox() {
  const QuoteBoxRect& box = QuoteBox;
  HideCursor();
  OpenWindow(box.BoxLeft, box.BoxTop, box.BoxRight, box.BoxBottom, Byte(QuoteHeader.FrameFore),
             Byte(QuoteHeader.FrameBack), FrameDouble);
  WriteBorderTitle(QuoteHeader.Title, box.BoxTop);
  WriteBorderTitle(QuoteHeader.Footer, box.BoxBottom);
  FillArea(Byte(box.BoxLeft + 1), Byte(box.BoxTop + 1), Byte(box.BoxRight - 1),
           Byte(box.BoxBottom - 1), Byte(QuoteHeader.TextFore), Byte(QuoteHeader.TextBack), ' ');
  for (std::int16_t i = 1; i <= LineCount; ++i) {
    ScreenText line;
    for (std::int16_t pad = 0; pad < LinePad; ++pad) line.Append(' ');
    line.Append(QuoteLines[static_cast<std::size_t>(i - 1)]);
    WriteColoursAt(Byte(box.BoxLeft + 2), Byte(box.BoxTop + 1 + i), Byte(QuoteHeader.TextFore),
                   Byte(QuoteHeader.TextBack), line);
  }
}

void ShowQuoteBox() {
  DrawQuoteBox();
  WaitForDismissKey();
  CloseWindow();
  RestoreCursor();
}

}  // namespace qot
