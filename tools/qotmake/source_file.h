#pragma once
// The source format of a quote collection: an optional header block of
// "key: value" lines (title, footer, frame, text), then quotes separated by
// lines holding a single "%", as fortune files are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours.h"
#include "input_error.h"

namespace qotmake {

/// Header values; each may be unset (then an earlier source, an option or
/// the default decides). Title and Footer hold shown code page 437 bytes.
struct HeaderSettings {
  std::optional<std::string> title;
  std::optional<std::string> footer;
  std::optional<ColourPair> frame;
  std::optional<ColourPair> text;

  /// Takes every value that `later` sets.
  void Override(const HeaderSettings& later);
};

/// One line of a quote as written in the source (UTF-8, no line end).
struct RawLine {
  std::string text;
  int line = 0;  ///< 1-based line number in the source
};

/// One quote of a source: its lines between two "%" lines.
struct RawQuote {
  std::vector<RawLine> lines;
};

struct SourceFile {
  std::string name;
  HeaderSettings header;
  std::vector<RawQuote> quotes;
};

/// Splits a source's text into its header block and quotes. A line of only
/// "%" separates quotes; a line of two or more "%" stands for one "%" fewer
/// (so a display line "%" is written "%%"). Line ends may be LF or CR LF.
/// Quotes without lines are left out. Throws InputError for a bad header value.
SourceFile ParseSource(std::string_view text, const std::string& name);

/// Parses the value of a header key; `at` locates the value's first
/// character. A `literal` Title or Footer (from an option) is taken as it
/// is; one from a source loses the blanks around it, and a pair of double
/// quotes around it keeps what is inside. Throws InputError for a bad value.
void ApplyHeaderValue(HeaderSettings& header, std::string_view key, std::string_view value,
                      const SourceLocation& at, bool literal = false);

/// The header keys the source format knows.
bool IsHeaderKey(std::string_view key);

/// Quotes a Title or Footer value when its spaces at either end or an opening
/// double quote would otherwise be lost.
std::string QuoteHeaderValue(const std::string& utf8);

}  // namespace qotmake
