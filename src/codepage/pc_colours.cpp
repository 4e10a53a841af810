// SPDX-License-Identifier: MIT
#include "codepage/pc_colours.h"

#include <array>

namespace codepage {
namespace {

// PC colour order is blue-green-red in bits 0-2, the terminal's red-green-blue.
constexpr std::array<int, 16> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace

int AnsiColourOf(std::uint8_t colour) { return AnsiColour[colour & 0x0F]; }

}  // namespace codepage
