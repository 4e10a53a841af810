// SPDX-License-Identifier: MIT
#pragma once
// The number rule of the quote file header's numeric fields.

#include <cstdint>
#include <string_view>

namespace qot {

/// Reads `field`: leading spaces, an optional + or -, then decimal digits or
/// $ and hexadecimal digits running to the field's end, within 32 bits.
/// True when the field is well formed; `value` is then its low 16 bits as a
/// signed number, and 0 when it is not.
bool ReadHeaderNumber(std::string_view field, std::int16_t& value);

/// The number in `field` under the same rule; a malformed field gives 0.
std::int16_t ParseNumber(std::string_view field);

}  // namespace qot
