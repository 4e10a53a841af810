/*
 * Forms the "file:line:column: error: message" text, leaving out a line or column that is not
 * positive.
 */
#include "input_error.h"

namespace qotmake {

std::string SourceLocation::ToString() const {
  std::string text = file;
  if (line > 0) {
    text += ':' + std::to_string(line);
    if (column > 0) text += ':' + std::to_string(column);
  }
  return text;
}

std::string InputError::Format() const { return where_.ToString() + ": error: " + what(); }

}  // namespace qotmake
