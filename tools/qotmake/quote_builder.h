#pragma once
// Turns sources into the bytes of a quote file, quote by quote: each quote
// converted, refilled if asked, checked against what the file and the viewer
// can hold, and stored; bad quotes stop the build or, when asked, are skipped.

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "build_log.h"
#include "colours.h"
#include "display_text.h"
#include "input_error.h"
#include "source_file.h"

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
};

struct PreparedQuote {
  DisplayText text;                  ///< display lines; none when the quote has no text
  std::vector<InputError> problems;  ///< every reason it cannot be stored
  std::size_t transliterated = 0;    ///< source characters replaced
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

/// Appends the stored form of a quote line (no line end) to `out`: shown
/// bytes scrambled, display lines separated by the field separator.
void AppendStoredQuote(const DisplayText& text, std::string& out);

/// The stored form of a quote line (no line end) made of `shownLines`.
std::string EncodeQuoteLine(const std::vector<std::string>& shownLines);

/// The header line (no line end) for `count` quotes.
std::string EncodeHeaderLine(std::size_t count, ColourPair frame, ColourPair text,
                             const std::string& title, const std::string& footer);

/// A quote file in the making; holds the file's bytes and nothing of the input.
class QuoteFileBuilder {
 public:
  QuoteFileBuilder(const BuildOptions& options, BuildLog& log);

  /// Makes room for the quotes of `sourceBytes` bytes of sources at once,
  /// so that the file is not copied as it grows; only a hint.
  void ExpectSources(std::size_t sourceBytes);
  /// Takes every quote of `source` and its header block's settings (a later
  /// source's settings win, the options' win over all).
  void AddSource(SourceReader& source);
  /// Takes the settings `settings` sets, as a source's header block.
  void AddHeader(const HeaderSettings& settings);
  /// Converts, checks and stores one quote of `file`, or reports why not.
  void AddQuote(const RawQuote& quote, const std::string& file);

  /// The settings the file gets.
  HeaderSettings Header() const;
  std::size_t QuoteCount() const { return count_; }

  /// The file's header line with its line end, for the quotes taken so far.
  std::string HeaderLine() const;
  /// The file's quote lines, each with its line end: what follows the header line.
  const std::string& Body() const { return body_; }
  /// The whole file. Call once, after the last source.
  std::string Finish();

 private:
  const BuildOptions options_;
  BuildLog& log_;
  HeaderSettings header_;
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

  PreparedQuote prepared_;  // the quote at hand; its buffers serve the next
  std::string body_;        // the quote lines
  std::unordered_set<Stored, StoredHash, StoredEqual> seen_;
  std::size_t count_ = 0;
  bool full_ = false;
};

/// Everything a build of sources held in memory gives: for tests and tools
/// that have the sources at hand.
struct BuildResult {
  std::string bytes;                ///< the whole quote file
  std::size_t quoteCount = 0;       ///< quotes written
  std::vector<InputError> skipped;  ///< why each left-out quote was bad
};

/// Builds a quote file from `sources` in order. Throws the first InputError
/// (a bad quote unless `skipBad`, more than 65,535 quotes). With no quote
/// left, `quoteCount` is 0; such a file would show an empty box.
BuildResult BuildQuoteFile(const std::vector<SourceFile>& sources, const BuildOptions& options);

}  // namespace qotmake
