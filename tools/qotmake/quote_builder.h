#pragma once
// Turns parsed sources into the bytes of a quote file: each quote converted,
// wrapped if asked, checked against what the file and the viewer can hold,
// and stored; bad quotes stop the build or, when asked, are skipped.

#include <cstddef>
#include <string>
#include <vector>

#include "colours.h"
#include "input_error.h"
#include "source_file.h"

namespace qotmake {

/// The colours a build uses when neither the sources nor the options set them.
inline constexpr ColourPair DefaultFrameColours{11, 1};  // light cyan on blue
inline constexpr ColourPair DefaultTextColours{15, 1};   // white on blue

struct BuildOptions {
  HeaderSettings overrides;  ///< from the command line; beat every header block
  bool wrap = false;         ///< word-wrap display lines longer than 70
  bool skipBad = false;      ///< leave out bad quotes instead of failing
};

struct BuildResult {
  std::string bytes;                ///< the whole quote file
  std::size_t quoteCount = 0;       ///< quotes written
  std::vector<InputError> skipped;  ///< why each left-out quote was bad
};

/// The shown display lines of one quote: converted, trailing spaces and
/// trailing empty lines dropped, wrapped at word boundaries to 70 when
/// `wrap`, then checked (line length, line count, bytes the file cannot
/// hold, the stored length of 255). Empty when the quote has no text.
/// Throws InputError at the first problem.
std::vector<std::string> PrepareQuote(const RawQuote& quote, const std::string& file, bool wrap);

/// The stored form of a quote line (no line end): shown bytes scrambled,
/// display lines separated by the field separator.
std::string EncodeQuoteLine(const std::vector<std::string>& shownLines);

/// The header line (no line end) for `count` quotes.
std::string EncodeHeaderLine(std::size_t count, ColourPair frame, ColourPair text,
                             const std::string& title, const std::string& footer);

/// Builds a quote file from `sources` in order. Throws InputError for a bad
/// quote (unless `skipBad`) and for more than 65,535 quotes. With no quote
/// left, `quoteCount` is 0; such a file would show an empty box.
BuildResult BuildQuoteFile(const std::vector<SourceFile>& sources, const BuildOptions& options);

}  // namespace qotmake
