// SPDX-License-Identifier: MIT
#pragma once
// Refilling a quote's paragraphs to a width, as a text formatter does.

#include <cstddef>

#include "text/display_text.h"

namespace qotmake {

/// The display lines `in` of one quote (trailing spaces already dropped)
/// into `out` (emptied first) with every paragraph that has a line wider
/// than `width` refilled: its lines joined and broken greedily at spaces, a
/// word wider than `width` cut. A paragraph is a run of lines that are
/// neither empty nor start with a space; a line that starts with a space
/// (verse, an attribution) is a paragraph of its own: moved left as far as
/// it takes to fit, or else broken, its indent kept on every line it is
/// broken into (only on the first when `compact`, which saves bytes).
/// Paragraphs whose lines all fit, and empty lines, stay as written. Linear
/// in the number of cells.
void Reflow(const DisplayText& in, std::size_t width, bool compact, DisplayText& out);

/// Whether `compact` changes what Reflow makes of `lines` at `width`: true
/// when some indented line has to be broken with its indent kept.
bool CompactReflowDiffers(const DisplayText& lines, std::size_t width);

}  // namespace qotmake
