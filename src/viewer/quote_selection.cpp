// SPDX-License-Identifier: MIT
// The quote is chosen from the time of day alone, so two runs started in the
// same hundredth of a second show the same quote.
#include "viewer/quote_selection.h"

#include "platform/clock.h"
#include "viewer/io_error_report.h"
#include "viewer/quote_file.h"
#include "viewer/quote_header.h"
#include "viewer/text_file.h"

namespace qot {

std::uint32_t RandomSeed = 0;
std::uint16_t QuoteIndex = 0;

void SeedFromClock() {
  const platform::TimeOfDay now = platform::GetTimeOfDay();
  RandomSeed = (static_cast<std::uint32_t>(now.second) << 24) |
               (static_cast<std::uint32_t>(now.hundredths) << 16) |
               (static_cast<std::uint32_t>(now.hour) << 8) | now.minute;
}

std::uint16_t RandomBelow(std::uint16_t n) {
  RandomSeed = RandomSeed * 134775813u + 1u;
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(RandomSeed) * n) >> 32);
}

std::uint16_t ChooseQuote() {
  SeedFromClock();
  return static_cast<std::uint16_t>(RandomBelow(QuoteHeader.QuoteCount) + 1u);
}

void ReadQuoteLine(std::string_view name, std::uint16_t index) {
  OpenTextFile(name, CallSite::ReopenOpen);
  // The header and the quotes before the chosen one are read and dropped;
  // only the last read's line would survive in LineBuffer anyway.
  SkipTextLines(1, CallSite::HeaderReread);
  SkipTextLines(static_cast<std::uint16_t>(index - 1u), CallSite::QuoteRead);
  ReadTextLine(CallSite::QuoteRead);
  CloseTextFile(CallSite::QuoteClose);
}

void PickQuote() {
  QuoteIndex = ChooseQuote();
  CloseTextFile(CallSite::ReopenClose);
  ReadQuoteLine(QuoteFileName.View(), QuoteIndex);
}

}  // namespace qot
