// SPDX-License-Identifier: MIT
#pragma once
// The PC's 16 text colours by name and number, as the source format and the
// command line give them ("yellow on blue", "14,1").

#include <optional>
#include <string>
#include <string_view>

namespace qotmake {

/// A foreground and a background colour, each 0..255 (0..15 are the PC's colours).
struct ColourPair {
  int fore = 0;
  int back = 0;
  bool operator==(const ColourPair&) const = default;
};

/// A colour by number (0..255) or name ("light-grey", "LightGray", "bright
/// blue", "dark grey"); nullopt for anything else.
std::optional<int> ParseColour(std::string_view text);

/// "FORE on BACK" or "FORE,BACK"; nullopt when either part is no colour.
std::optional<ColourPair> ParseColourPair(std::string_view text);

/// The canonical name of colour 0..15 ("light-grey"), the number for others.
std::string ColourName(int colour);

/// "FORE on BACK" with canonical names.
std::string ColourPairText(ColourPair pair);

}  // namespace qotmake
