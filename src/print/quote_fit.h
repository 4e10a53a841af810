// SPDX-License-Identifier: MIT
#pragma once
// A quote's display lines made to fit a narrower width than the box they
// were written for.

#include <cstddef>
#include <string>
#include <vector>

namespace qotprint {

/// `lines` (code page 437 bytes, trailing spaces ignored) refilled to at most
/// `width` (taken as 1 when 0) columns by the quote file tool's reflow: every
/// paragraph with a line wider than `width` joined and broken at spaces (a
/// word wider than `width` cut), an indented line moved left just as far as
/// it needs to fit, or broken with its indent kept where that leaves room;
/// paragraphs and lines that fit stay as written.
std::vector<std::string> FitLines(const std::vector<std::string>& lines, std::size_t width);

}  // namespace qotprint
