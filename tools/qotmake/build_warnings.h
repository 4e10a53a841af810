// SPDX-License-Identifier: MIT
#pragma once
// Settings a build accepts but a user surely did not mean: colours the
// viewer shows otherwise, and an output name the viewer cannot open.

#include <optional>
#include <string>
#include <vector>

#include "text/diagnostic.h"
#include "source_file.h"

namespace qotmake {

/// A warning for each of the frame and text colour pairs with a colour
/// outside 0..15, saying what the viewer shows instead (it packs a pair into
/// one attribute byte: background * 16 + foreground), blinking included.
std::vector<Diagnostic> ColourWarnings(const HeaderSettings& header);

/// A warning for each of the frame and text colour pairs of 0..15 with a
/// bright background (8..15): the DOS program shows the dark colour under
/// blinking text there, where the terminal shows the bright one.
std::vector<Diagnostic> BrightBackgroundWarnings(const HeaderSettings& header);

/// A warning when the viewer, given the output's name, would look up
/// another file: when the name (after its last `/`) does not end in ".qot"
/// in some case, since the viewer adds ".qot" to the name it is given; or,
/// for a name that does, when the DOS program cannot open it as written (not
/// an 8.3 name, or one with a character DOS forbids), naming what it opens.
std::optional<Diagnostic> OutputNameWarning(const std::string& output);

}  // namespace qotmake
