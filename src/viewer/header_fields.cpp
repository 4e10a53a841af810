// SPDX-License-Identifier: MIT
#include "viewer/header_fields.h"

#include "viewer/quote_file_format.h"

namespace qot {

HeaderFields SplitHeaderLine(std::string_view line) {
  HeaderFields fields;
  for (std::uint8_t f = 0; f < 7; ++f) {
    const std::size_t cut = line.find(static_cast<char>(FieldSeparator));
    if (cut == line.npos) {
      // After one failed search `line` no longer changes, so every later field fails too: with two
      // separators, fields 1 and 2 are filled and this stays 3.
      if (fields.MissingSeparator == 0) fields.MissingSeparator = static_cast<std::uint8_t>(f + 1);
      continue;
    }
    fields.Field[f] = line.substr(0, cut);
    line.remove_prefix(cut + 1);
  }
  fields.Rest = line;
  return fields;
}

}  // namespace qot
