// SPDX-License-Identifier: MIT
#include "colours.h"

#include <array>
#include <cctype>

namespace qotmake {
namespace {

// The position is the colour's number: ParseColour returns the index it matched and ColourName
// indexes with the number, so "light-grey" must stay at 7. Reordering the list would change the
// meaning of stored colours without any error.
constexpr std::array<std::string_view, 16> Names = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light-grey",    "dark-grey", "light-blue", "light-green", "light-cyan",
    "light-red", "light-magenta", "yellow",    "white"};

struct Alias {
  std::string_view spelling;  // lower case, no spaces, hyphens or underscores
  int colour;
};

// Spellings people use for the same colours besides the canonical names.
constexpr std::array<Alias, 12> Aliases = {{
    {"lightgray", 7},
    {"gray", 7},
    {"grey", 7},
    {"silver", 7},
    {"darkgray", 8},
    {"purple", 5},
    {"darkyellow", 6},
    {"pink", 13},
    {"brightwhite", 15},
    {"lightyellow", 14},
    {"lightbrown", 14},
    {"darkgrey", 8},
}};

// Reduces a spelling to the form that names are compared in. "Bright Blue" becomes "brightblue",
// then "lightblue", which equals the squeezed "light-blue" and so gives 9. "brightwhite" is left
// alone because it has its own alias; "lightwhite" would match nothing.
std::string Squeeze(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '_' || c == '\t') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // "bright" is another word for the PC's "light" half of the colours.
  if (out.starts_with("bright") && out != "brightwhite") out = "light" + out.substr(6);
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int> ParseColour(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  if (text.find_first_not_of("0123456789") == std::string_view::npos) {
    // Three digits at most keeps std::stoi from overflowing, so "007" gives 7 but "0007" is
    // refused despite its value.
    if (text.size() > 3) return std::nullopt;
    const int value = std::stoi(std::string(text));
    return value <= 255 ? std::optional<int>(value) : std::nullopt;
  }
  const std::string key = Squeeze(text);
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (key == Squeeze(Names[i])) return static_cast<int>(i);
  }
  // Alias spellings are compared as they stand, without Squeeze, so one written with a hyphen or a
  // capital would never match.
  for (const Alias& alias : Aliases) {
    if (key == alias.spelling) return alias.colour;
  }
  return std::nullopt;
}

std::optional<ColourPair> ParseColourPair(std::string_view text) {
  std::string_view fore;
  std::string_view back;
  // A comma takes precedence over " on ", and the first one splits: "1,2,3" leaves "2,3" as the
  // background, which is no colour.
  if (const auto comma = text.find(','); comma != std::string_view::npos) {
    fore = text.substr(0, comma);
    back = text.substr(comma + 1);
  } else {
    // " on " as a whole word, in any case.
    std::string lower;
    for (char c : text)
      lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const auto on = lower.find(" on ");
    if (on == std::string::npos) return std::nullopt;
    fore = text.substr(0, on);
    // Lowering keeps one byte per byte, so an offset in `lower` also fits `text`. In "yellow on
    // blue" the match is at 6 and the background starts at 10.
    back = text.substr(on + 4);
  }
  const auto f = ParseColour(fore);
  const auto b = ParseColour(back);
  if (!f || !b) return std::nullopt;
  return ColourPair{*f, *b};
}

std::string ColourName(int colour) {
  if (colour >= 0 && colour < 16) return std::string(Names[static_cast<std::size_t>(colour)]);
  return std::to_string(colour);
}

std::string ColourPairText(ColourPair pair) {
  return ColourName(pair.fore) + " on " + ColourName(pair.back);
}

}  // namespace qotmake
