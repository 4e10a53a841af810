// SPDX-License-Identifier: MIT
#pragma once
// The header line of a quote file: the quote count, the box's colours and
// its two titles, in fields separated by 02h.

#include <cstdint>
#include <string_view>

#include "platform/short_string.h"
#include "viewer/header_number.h"

namespace qot {

struct QuoteHeaderRecord {
  std::uint16_t QuoteCount = 0;  ///< taken as unsigned: -1 reads as 65535
  std::int16_t FrameFore = 0;    ///< colour of the frame and titles (low 8 bits used)
  std::int16_t FrameBack = 0;
  std::int16_t TextFore = 0;  ///< colour of the quote text area
  std::int16_t TextBack = 0;
  ShortString<70> Title;
  ShortString<70> Footer;
};

extern QuoteHeaderRecord QuoteHeader;

/// Takes the header line in LineBuffer apart into QuoteHeader. A field that
/// lacks its separator reads as empty and leaves its text in the line, which
/// then ends as the Footer. LineBuffer keeps only the leftover text.
void ParseQuoteHeader();

}  // namespace qot
