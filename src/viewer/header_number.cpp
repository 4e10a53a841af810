// SPDX-License-Identifier: MIT
// A number field never fails: what is malformed reads as 0. The quote file
// tool asks the same rule whether a field was malformed, to warn about it.
#include "viewer/header_number.h"

namespace qot {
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

}  // namespace

bool ReadHeaderNumber(std::string_view field, std::int16_t& value) {
  value = 0;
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
  if (!valid) return false;
  const std::uint32_t bits = negative ? 0u - magnitude : magnitude;
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
  return true;
}

std::int16_t ParseNumber(std::string_view field) {
  std::int16_t value = 0;
  ReadHeaderNumber(field, value);
  return value;
}

}  // namespace qot
