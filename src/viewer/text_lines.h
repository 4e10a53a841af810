// SPDX-License-Identifier: MIT
#pragma once
// The text conventions of a quote file, applied to bytes that arrive in
// blocks: a line ends at CR (0Dh), and an LF (0Ah) right after that CR
// belongs to the line end; any other LF is an ordinary character. A line is
// kept to its first 255 characters, the rest of it skipped. Ctrl-Z (1Ah)
// ends the text: reading stops in front of it and never passes it. Reading
// after the last line gives an empty line.

#include <cstdint>

#include "platform/short_string.h"

namespace qot {

/// Gives the next block of a text: points `bytes` at it and returns its
/// size, 0 when the text has no more. `context` is the reader's own.
using TextBlockSource = std::uint16_t (*)(void* context, const std::uint8_t*& bytes);

/// Reads the lines of one text under the conventions above. The blocks are
/// asked for only as far as the lines read need them.
class TextLineReader {
 public:
  /// Starts at the first line of the text that `source` gives.
  void Start(TextBlockSource source, void* context);

  /// Reads the next line, its first 255 characters into `line` when given
  /// (appended to what `line` holds). Gives the count of characters the line
  /// held in front of its end, uncut, at most 2^32 - 1.
  std::uint32_t ReadLine(ShortString<255>* line);

  /// True when no line is left: the text is used up or stands at Ctrl-Z.
  bool Exhausted();

 private:
  bool BytesAvailable();

  TextBlockSource source_ = nullptr;
  void* context_ = nullptr;
  const std::uint8_t* block_ = nullptr;
  std::uint16_t pos_ = 0;
  std::uint16_t end_ = 0;
  bool ended_ = false;  // the source has given 0 bytes: nothing more to come
};

}  // namespace qot
