// SPDX-License-Identifier: MIT
#pragma once
// Turns the quotes of sources and merged quote files into the bytes of a
// quote file, quote by quote: each quote converted, refilled if asked,
// checked against what the file and the viewer can hold, and stored; bad
// quotes stop the build or, when asked, are skipped.

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "build_log.h"
#include "colours.h"
#include "text/diagnostic.h"
#include "text/display_text.h"
#include "quote_file_reader.h"
#include "source_conversion.h"
#include "source_file.h"
#include "text_encoding.h"

namespace qotmake {

/// The colours a build uses when neither the sources nor the options set them.
inline constexpr ColourPair DefaultFrameColours{11, 1};  // light cyan on blue
inline constexpr ColourPair DefaultTextColours{15, 1};   // white on blue

/// The most quotes a file holds: the viewer counts them in 16 bits.
inline constexpr std::size_t MaxQuotes = 65535;

struct BuildOptions {
  HeaderSettings overrides;    ///< from the command line; beat every header block
  bool wrap = false;           ///< refill paragraphs with lines wider than wrapWidth
  std::size_t wrapWidth = 70;  ///< 1..70
  bool translit = false;       ///< transliterate characters with no code page 437 form
  bool skipBad = false;        ///< leave out bad quotes instead of failing
  bool unique = false;         ///< leave out a quote stored the same as an earlier one
  TextEncoding encoding;       ///< the sources' character set (not the merged quote files')
};

struct PreparedQuote {
  DisplayText text;                  ///< display lines; none when the quote has no text
  std::vector<Diagnostic> problems;  ///< every reason it cannot be stored
  std::size_t transliterated = 0;    ///< source characters replaced
  char32_t firstNoForm = 0;          ///< the first printable character with no code page 437 form
  DisplayText spare;                 ///< room for refilling, kept for the next quote
};

/// One quote made ready to store into `out` (its buffers reused): converted,
/// trailing spaces and trailing empty lines dropped, refilled when
/// `options.wrap`, then checked (line width, line count, bytes the file
/// cannot hold, the stored length of 255).
void PrepareQuote(const RawQuote& quote, const std::string& file, const BuildOptions& options,
                  PreparedQuote& out);
PreparedQuote PrepareQuote(const RawQuote& quote, const std::string& file,
                           const BuildOptions& options);

/// A quote file in the making; holds the file's bytes and nothing of the input.
class QuoteFileBuilder {
 public:
  QuoteFileBuilder(const BuildOptions& options, BuildLog& log);

  /// Makes room for the quotes of `sourceBytes` bytes of sources at once,
  /// so that the file is not copied as it grows; only a hint.
  void ExpectSources(std::size_t sourceBytes);
  /// Takes every quote of `source` and its header block's settings.
  void AddSource(SourceReader& source);
  /// Takes every quote the viewer shows of `file`, read as meant, and its
  /// header; a quote's messages name its line in the file and the column of
  /// its stored byte.
  void AddQuoteFile(QuoteFile file);
  /// Takes the settings of the header of `input`: each value the first
  /// input to set it gives (the options' win over all); a later input's
  /// values that differ are dropped, with one warning naming them.
  void AddHeader(const HeaderSettings& settings, const std::string& input);
  /// Converts, checks and stores one quote of `file`, or reports why not.
  void AddQuote(const RawQuote& quote, const std::string& file);

  /// The settings the file gets.
  HeaderSettings Header() const;
  std::size_t QuoteCount() const { return count_; }

  /// The file's header line with its line end, for the quotes taken so far.
  std::string HeaderLine() const;
  /// The file's quote lines, each with its line end: what follows the header
  /// line. Call once, after the last input.
  std::string TakeBody();

 private:
  const BuildOptions options_;
  BuildLog& log_;
  HeaderSettings header_;
  std::string headerFrom_;  // the first input that set any of header_
  // A stored quote line as its place in body_, hashed and compared by its bytes.
  struct Stored {
    std::size_t at, size;
  };
  struct StoredHash {
    const std::string* body;
    std::size_t operator()(const Stored& s) const;
  };
  struct StoredEqual {
    const std::string* body;
    bool operator()(const Stored& a, const Stored& b) const;
  };

  void Found(const std::string& kind);  // notes a problem of the source at hand

  PreparedQuote prepared_;  // the quote at hand; its buffers serve the next
  ConversionFindings findings_;  // of the source at hand
  std::string body_;        // the quote lines
  std::unordered_set<Stored, StoredHash, StoredEqual> seen_;
  std::size_t count_ = 0;
  bool full_ = false;
};

}  // namespace qotmake
