// SPDX-License-Identifier: MIT
#pragma once
// The PC's sixteen text colours as terminals number them. One table serves
// the terminal renderer and the quote file tool.

#include <cstdint>

namespace codepage {

/// The terminal (ANSI) colour number 0..15 of PC colour `colour`: the PC
/// counts blue as 1 and red as 4, the terminal red as 1 and blue as 4; the
/// bright half (8..15) keeps its place. `colour` is taken modulo 16.
int AnsiColourOf(std::uint8_t colour);

}  // namespace codepage
