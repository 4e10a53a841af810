// SPDX-License-Identifier: MIT
#include "print/ansi_cells.h"

#include "codepage/cp437.h"
#include "codepage/pc_colours.h"

namespace qotmake {
namespace {

// The eight normal colours are set by base + 0..7, the bright ones by
// their own base + 0..7.
int Sgr(std::uint8_t colour, int normalBase, int brightBase) {
  const int ansi = codepage::AnsiColourOf(colour);
  // Blue, PC colour 1, is ANSI 4 and gives 40 + 4 = 44 as a background; yellow, 0Eh, is ANSI 11
  // and gives 90 + 11 - 8 = 93 as a foreground.
  return ansi < 8 ? normalBase + ansi : brightBase + ansi - 8;
}

}  // namespace

std::string AttributeSgr(std::uint8_t attribute) {
  // Bit 7 counts as part of the background colour, not as blinking, so 9Eh gives a bright blue
  // background, 104.
  return std::to_string(Sgr(attribute & 0x0F, 30, 90)) + ';' +
         std::to_string(Sgr(static_cast<std::uint8_t>(attribute >> 4), 40, 100));
}

bool UseColour(ColourWhen when, bool outputIsTerminal, const char* noColor) {
  switch (when) {
    case ColourWhen::Always:
      return true;
    case ColourWhen::Never:
      return false;
    case ColourWhen::Auto:
      break;
  }
  // Only Auto gets here, so NO_COLOR never overrides Always.
  return outputIsTerminal && (noColor == nullptr || *noColor == '\0');
}

std::string RenderCells(const std::vector<std::vector<std::uint16_t>>& rows, bool colours) {
  std::string out;
  for (const auto& row : rows) {
    // No attribute equals -1, so the first cell of a row sets its colours again after the reset
    // that ended the row before.
    int current = -1;
    for (const std::uint16_t cell : row) {
      const int attribute = cell >> 8;
      if (colours && attribute != current) {
        out += "\x1b[" + AttributeSgr(static_cast<std::uint8_t>(attribute)) + 'm';
        current = attribute;
      }
      codepage::AppendUtf8(out, codepage::Cp437ToUnicode(static_cast<std::uint8_t>(cell & 0xFF)));
    }
    // The reset comes before the line feed, so the background cannot run on past the row's last
    // cell.
    if (colours && !row.empty()) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace qotmake
