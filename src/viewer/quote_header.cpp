// Nothing in the header is an error: a bad number reads as 0, a missing
// field as empty, so any file with the right signature shows something.
#include "viewer/quote_header.h"

#include "viewer/quote_file_format.h"
#include "viewer/text_file.h"

namespace qot {

QuoteHeaderRecord QuoteHeader;

namespace {

// The value of a hexadecimal or decimal digit, or 16 for any other byte.
constexpr std::uint8_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return 16;
}

// The digits of `text` in `base` as a magnitude not above `limit`; false when
// there is no digit, a byte is no digit of the base, or the value passes the
// limit.
constexpr bool ReadMagnitude(std::string_view text, std::uint32_t base, std::uint32_t limit,
                             std::uint32_t& value) {
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    const std::uint32_t digit = DigitValue(c);
    if (digit >= base) return false;
    if (value > (limit - digit) / base) return false;
    value = value * base + digit;
  }
  return true;
}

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

std::int16_t ParseNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  bool negative = false;
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  std::uint32_t magnitude = 0;
  bool valid = false;
  if (!field.empty() && field.front() == '$') {
    field.remove_prefix(1);
    valid = ReadMagnitude(field, 16, 0xFFFFFFFFu, magnitude);
  } else {
    valid = ReadMagnitude(field, 10, negative ? 0x80000000u : 0x7FFFFFFFu, magnitude);
  }
  if (!valid) return 0;
  const std::uint32_t value = negative ? 0u - magnitude : magnitude;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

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
