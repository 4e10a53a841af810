// SPDX-License-Identifier: MIT
#pragma once
// How the header line of a quote file divides into its fields.

#include <cstdint>
#include <string_view>

namespace qot {

/// A header line taken apart into fields 1..7 (the signature field, the
/// five numbers, the Title) and what is left after them, the Footer. Each
/// field ends at the next separator; a field that lacks it is empty and
/// leaves its text in the rest. Views into the line, uncut.
struct HeaderFields {
  std::string_view Field[7];
  std::string_view Rest;
  std::uint8_t MissingSeparator = 0;  ///< the first field 1..7 without one, 0 if none
};

/// Splits `line` into its fields.
HeaderFields SplitHeaderLine(std::string_view line);

}  // namespace qot
