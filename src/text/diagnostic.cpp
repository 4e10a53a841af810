// SPDX-License-Identifier: MIT
#include "text/diagnostic.h"

#include "text/message_text.h"

namespace qotmake {

std::string SourceLocation::ToString() const {
  // Joins place, severity and message into one line, and Format passes the whole through
  // InertText.
  std::string text = file;
  if (line > 0) {
    text += ':' + std::to_string(line);
    // Nested, so a column without a line is left out too.
    if (column > 0) text += ':' + std::to_string(column);
  }
  return text;
}

std::string Diagnostic::Format(const char* severity) const {
  return InertText(where_.ToString() + ": " + severity + ": " + what());
}

}  // namespace qotmake
