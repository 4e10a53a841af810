// SPDX-License-Identifier: MIT
#pragma once
// The source format of a quote collection: an optional header block of
// "key: value" lines (title, footer, frame, text), then quotes separated by
// lines holding a single "%", as fortune files are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours.h"
#include "text/diagnostic.h"
#include "line_reader.h"
#include "text/raw_quote.h"

namespace qotmake {

/// Header values; each may be unset (then another input, an option or the
/// default decides). Title and Footer hold shown code page 437 bytes.
struct HeaderSettings {
  std::optional<std::string> title;
  std::optional<std::string> footer;
  std::optional<ColourPair> frame;
  std::optional<ColourPair> text;
  SourceLocation titleAt, footerAt, frameAt, textAt;  ///< where each was set

  /// Takes every value that `later` sets.
  void Override(const HeaderSettings& later);
};

/// Reads a source quote by quote, holding one quote at a time. A line of
/// only "%" separates quotes; a line of two or more "%" stands for one "%"
/// fewer (so a display line "%" is written "%%"). Line ends may be LF or
/// CR LF.
class SourceReader {
 public:
  /// `name` names the source in messages; `translit` applies to the header's
  /// Title and Footer. The header block is read at once.
  SourceReader(ByteSource& bytes, std::string name, bool translit = false);

  const std::string& Name() const { return name_; }
  /// The settings of the header block.
  const HeaderSettings& Header() const { return header_; }
  /// Bad header values (errors) and lines that look like a mistyped header key (warnings).
  const std::vector<Diagnostic>& HeaderErrors() const { return headerErrors_; }
  const std::vector<Diagnostic>& HeaderWarnings() const { return headerWarnings_; }

  /// The next quote with at least one line; false at the end of the source.
  bool NextQuote(RawQuote& quote);

  /// True once a line read so far ended in CR LF, as texts written on DOS do.
  bool DosLineEnds() const { return lines_.SawCrLf(); }

 private:
  void ReadHeader(bool translit);

  LineReader lines_;
  std::string name_;
  HeaderSettings header_;
  std::vector<Diagnostic> headerErrors_, headerWarnings_;
  TextLineView line_;
  bool havePending_ = false;  // line_ (copied into pending_) is read but not used yet
  std::string pending_;
  bool ended_ = false;
};

/// Parses the value of a header key; `at` locates the value's first
/// character. A `literal` Title or Footer (from an option) is taken as it
/// is; one from a source loses the blanks around it, and a pair of double
/// quotes around it keeps what is inside. Throws Diagnostic for a bad value.
void ApplyHeaderValue(HeaderSettings& header, std::string_view key, std::string_view value,
                      const SourceLocation& at, bool literal = false, bool translit = false);

/// True for a line of only "%": one alone separates quotes, and two or more
/// stand for a display line of one "%" fewer.
bool IsPercentLine(std::string_view line);

/// A display line as a source writes it: one "%" more when it holds only
/// "%", so that it is read back as it was.
std::string EscapePercentLine(std::string_view line);

/// The header keys the source format knows.
bool IsHeaderKey(std::string_view key);

/// The known keys for messages: "title, footer, frame, text".
std::string HeaderKeyList();

/// Quotes a Title or Footer value when its spaces at either end or an opening
/// double quote would otherwise be lost.
std::string QuoteHeaderValue(const std::string& utf8);

}  // namespace qotmake
