#include "ansi_cells.h"

#include <array>

#include "codepage/cp437.h"

namespace qotmake {
namespace {

// PC colour order (black blue green cyan red magenta brown grey) into the
// terminal's (black red green yellow blue magenta cyan white).
constexpr std::array<int, 8> kAnsiOf = {0, 4, 2, 6, 1, 5, 3, 7};

int Sgr(int colour, int normalBase, int brightBase) {
  return (colour < 8 ? normalBase : brightBase) + kAnsiOf[static_cast<std::size_t>(colour & 7)];
}

}  // namespace

std::string AttributeSgr(std::uint8_t attribute) {
  return std::to_string(Sgr(attribute & 0x0F, 30, 90)) + ';' +
         std::to_string(Sgr(attribute >> 4, 40, 100));
}

std::string RenderCells(const std::vector<std::vector<std::uint16_t>>& rows, bool colours) {
  std::string out;
  for (const auto& row : rows) {
    // No attribute equals -1, so the first cell of each row sets its colours again after the reset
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
    if (colours && !row.empty()) out += "\x1b[0m";
    out += '\n';
  }
  return out;
}

}  // namespace qotmake
