// SPDX-License-Identifier: MIT
#pragma once
// The command line: the arguments, the switch that asks for a quote, and the
// name part of a path.

#include <cstddef>
#include <string_view>

#include "platform/short_string.h"

namespace qot {

/// Argument `number` (1-based) of the argument text, split at every run of
/// bytes 00h..20h with no quoting; empty when there is no such argument.
ShortString<255> CommandLineArgument(std::size_t number);

/// A copy of `text` (cut to 255) with a..z raised to A..Z; every other byte,
/// accented letters included, is unchanged.
ShortString<255> UpperCaseString(std::string_view text);

/// True when argument 1, in any mix of case, is exactly "/ZQ".
bool SwitchGiven();

/// The name part of `path`: after its last backslash or colon, before its
/// first dot, cut to 8 characters (C:\QUOTES\Famous.txt gives Famous).
ShortString<8> PathNamePart(std::string_view path);

}  // namespace qot
