// Nothing in the header is an error: a bad number reads as 0, a missing
// field as empty, so any file with the right signature shows something.
#include "viewer/quote_header.h"

#include "viewer/quote_file_format.h"
#include "viewer/text_file.h"

namespace qot {

QuoteHeaderRecord QuoteHeader;

namespace {

// The text in front of the first separator, removed from LineBuffer with its
// separator; empty, and LineBuffer unchanged, when there is none.
ShortString<255> TakeField() {
  const std::size_t cut = LineBuffer.Find(FieldSeparator);
  if (cut == LineBuffer.npos) return {};
  ShortString<255> field(std::string_view(LineBuffer.View().data(), cut));
  LineBuffer.RemovePrefix(cut + 1);
  return field;
}

std::int16_t TakeNumber() { return ParseNumber(TakeField().View()); }

}  // namespace

void ParseQuoteHeader() {
  QuoteHeader.Title.Clear();
  QuoteHeader.Footer.Clear();
  TakeField();  // the signature field
  QuoteHeader.QuoteCount = static_cast<std::uint16_t>(TakeNumber());
  QuoteHeader.FrameFore = TakeNumber();
  QuoteHeader.FrameBack = TakeNumber();
  QuoteHeader.TextFore = TakeNumber();
  QuoteHeader.TextBack = TakeNumber();
  QuoteHeader.Title = TakeField();
  if (!LineBuffer.Empty()) QuoteHeader.Footer = LineBuffer;
}

}  // namespace qot
