// SPDX-License-Identifier: MIT
// Nothing in the header is an error: a bad number reads as 0, a missing
// field as empty, so any file with the right signature shows something.
#include "viewer/quote_header.h"

#include "viewer/header_fields.h"
#include "viewer/text_file.h"

namespace qot {

QuoteHeaderRecord QuoteHeader;

void ParseQuoteHeader() {
  const HeaderFields fields = SplitHeaderLine(LineBuffer.View());
  // Field 1, the signature field, is not read.
  QuoteHeader.QuoteCount = static_cast<std::uint16_t>(ParseNumber(fields.Field[1]));
  QuoteHeader.FrameFore = ParseNumber(fields.Field[2]);
  QuoteHeader.FrameBack = ParseNumber(fields.Field[3]);
  QuoteHeader.TextFore = ParseNumber(fields.Field[4]);
  QuoteHeader.TextBack = ParseNumber(fields.Field[5]);
  QuoteHeader.Title = fields.Field[6];
  QuoteHeader.Footer = fields.Rest;
  LineBuffer.RemovePrefix(LineBuffer.Length() - fields.Rest.size());
}

}  // namespace qot
