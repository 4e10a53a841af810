// SPDX-License-Identifier: MIT
#pragma once
// What an input of a build is, told by its first bytes: a source text, a
// quote file to merge, or something that is not text at all.

#include <cstddef>
#include <string>
#include <string_view>

#include "line_reader.h"

namespace qotmake {

enum class InputKind {
  Source,        ///< text in the source format
  QuoteFile,     ///< opens with the quote file signature
  FortuneIndex,  ///< the binary index that sits beside a fortune file (NAME.dat)
  Binary,        ///< holds a NUL byte: data, not text
};

/// How many of an input's first bytes KindOf looks at.
inline constexpr std::size_t InputHeadBytes = std::size_t{8} << 10;

/// What the input whose first bytes (up to InputHeadBytes) are `head` is.
InputKind KindOf(std::string_view head);

/// Why an input of `kind` is not read, in one line; nullptr for a source or
/// a quote file.
const char* RefusalOf(InputKind kind);

/// A source whose first bytes are read ahead, to tell what it is, and then
/// given again in order.
class PeekedSource : public ByteSource {
 public:
  /// Reads up to InputHeadBytes of `source` at once. Throws Diagnostic.
  explicit PeekedSource(ByteSource& source);
  /// The bytes read ahead: all of the input when it is shorter.
  std::string_view Head() const { return head_; }
  /// The head, then the rest of the source; once the source has given its
  /// end (0), 0 without reading it again.
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  ByteSource& source_;
  std::string head_;
  std::size_t given_ = 0;
  // The source has ended: a terminal is not read again for a second end.
  bool ended_ = false;
};

/// A source's bytes without the Ctrl-Z (1Ah) that ends a DOS text: a run
/// of them with nothing after it is left out, as the viewer stops at one in
/// a quote file. A Ctrl-Z followed by more text is given as it is.
class EndMarkTrimmed : public BlockSource {
 public:
  explicit EndMarkTrimmed(ByteSource& source) : source_(source) {}

 private:
  bool NextBlock(std::string& block) override;

  ByteSource& source_;
  std::size_t held_ = 0;  // Ctrl-Z bytes read last, given only when more follows
};

}  // namespace qotmake
