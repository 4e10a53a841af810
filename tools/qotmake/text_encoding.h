// SPDX-License-Identifier: MIT
#pragma once
// The character set a source is written in, or a dump is written in: UTF-8
// by default, code page 437 by the PC's own table, anything else through
// ICU's converters. Text inside qotmake is UTF-8 throughout; a source is
// turned into UTF-8 as it is read, and a dump out of it as it is written.

#include <memory>
#include <string>
#include <string_view>

#include "line_reader.h"

namespace qotmake {

class TextEncoding {
 public:
  /// UTF-8.
  TextEncoding() = default;
  /// The character set ICU knows as `name` (any of its aliases, in any
  /// case: "CP437", "cp850", "windows-1252", "ISO-8859-1"). Throws
  /// Diagnostic at "--encoding" naming `name` when ICU has no converter of
  /// that name.
  explicit TextEncoding(const std::string& name);

  /// The name as the user gave it, for messages; "UTF-8" for UTF-8 by any name.
  const std::string& Name() const { return name_; }
  bool IsUtf8() const { return kind_ == Kind::Utf8; }

  /// `bytes` read as UTF-8, as they come. Code page 437 keeps 09h, 0Ah, 0Dh
  /// and 1Ah as the tab, the line ends and Ctrl-Z they are in a DOS text and
  /// gives every other byte its glyph, so a byte such as 01h or CDh reaches
  /// the quote file as it was. A byte sequence the character set has no
  /// character for becomes the byte FFh, which no UTF-8 text holds, so the
  /// reader reports it where it stands. UTF-8 itself is passed through.
  std::unique_ptr<ByteSource> Decoding(ByteSource& bytes) const;

  /// `utf8` in this character set. Throws Diagnostic at `file` naming the
  /// first character it has no form for and its line in `utf8`; in code page
  /// 437 also the glyphs whose byte is a tab, a line end or Ctrl-Z in a DOS
  /// text (○ ◙ ♪ →), which would not read back as they were.
  std::string Encode(std::string_view utf8, const std::string& file) const;

 private:
  enum class Kind { Utf8, Cp437, Icu };
  std::string name_ = "UTF-8";
  std::string icuName_;  // ICU's own name of the converter, for Kind::Icu
  Kind kind_ = Kind::Utf8;
};

/// `text` with each line feed made CR LF, as DOS texts end their lines.
std::string WithDosLineEnds(std::string_view text);

/// True for the bytes that keep their meaning as text structure in a code
/// page 437 text: tab, line feed, carriage return and Ctrl-Z.
bool IsCp437TextControl(unsigned char byte);

}  // namespace qotmake
