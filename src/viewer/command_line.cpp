// SPDX-License-Identifier: MIT
// The argument text is split the way DOS programs read their parameters:
// every control character and the space separate, nothing quotes.
#include "viewer/command_line.h"

#include "platform/program.h"

namespace qot {
namespace {
constexpr bool IsSeparator(std::uint8_t byte) { return byte <= 0x20; }
}  // namespace

ShortString<255> CommandLineArgument(std::size_t number) {
  const ShortString<255> text = platform::ArgumentText();
  std::size_t i = 0;
  for (std::size_t found = 1;; ++found) {
    while (i < text.Length() && IsSeparator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.Length() && !IsSeparator(text[i])) ++i;
    // Both scans stop at the same place only at the end of the text, so trailing separators make
    // no extra argument; number 0 ends here too, as `found` starts at 1.
    if (start == i) return {};
    if (found == number)
      return ShortString<255>(std::string_view(text.View().data() + start, i - start));
  }
}

ShortString<255> UpperCaseString(std::string_view text) {
  ShortString<255> upper(text);
  for (std::size_t i = 0; i < upper.Length(); ++i)
    if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = static_cast<std::uint8_t>(upper[i] - 0x20);
  return upper;
}

bool SwitchGiven() {
  // The temporary strings live until the whole comparison is done, so the views into them stay
  // valid.
  return UpperCaseString(CommandLineArgument(1).View()) == std::string_view("/ZQ");
}

ShortString<8> PathNamePart(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (path[i] == '\\' || path[i] == ':') start = i + 1;
  std::string_view name = path;
  name.remove_prefix(start);
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) name.remove_suffix(name.size() - dot);
  return ShortString<8>(name);
}

}  // namespace qot
