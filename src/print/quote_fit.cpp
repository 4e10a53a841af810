// SPDX-License-Identifier: MIT
#include "print/quote_fit.h"

#include "text/display_text.h"
#include "text/reflow.h"

namespace qotprint {

std::vector<std::string> FitLines(const std::vector<std::string>& lines, std::size_t width) {
  qotmake::DisplayText text;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    text.OpenLine(line);
    for (const char c : lines[line]) text.Put(static_cast<std::uint8_t>(c), 0);
    // Done before the reflow measures the line: a 40-column line padded with spaces to 60 must not
    // count as too wide for 50 and get its paragraph refilled.
    text.DropTrailingSpaces();
  }
  qotmake::DisplayText fitted;
  qotmake::Reflow(text, width, /*compact=*/false, fitted);
  return fitted.ShownLines();
}

}  // namespace qotprint
