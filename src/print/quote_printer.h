// SPDX-License-Identifier: MIT
#pragma once
// Printing a quote box as text: the one way both `qotview --print` and
// `qotmake show` print. The viewer's own code finds and reads the quote
// files, lays out the box and draws it into the emulated screen; the cells
// are then printed as lines for the terminal the request names (its colours
// and the locale's characters). Nothing here touches the terminal or waits
// for a key.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/quote_search.h"
#include "platform/host/terminal_lines.h"

namespace qotprint {

/// The narrowest box printed with its frame; below it, the quote's lines alone.
inline constexpr std::size_t MinFramedWidth = 20;

struct PrintRequest {
  /// Quote files, at least one, each found as qotview finds a NAME
  /// (host::FindQuoteFile).
  std::vector<std::string> names;
  /// Take a name that names a file as that file before searching (qotmake
  /// show, which is given files); qotview searches for every bare name.
  bool filesByName = false;
  /// Where a bare name is looked for (qotview --print --data-dirs narrows it).
  host::SearchScope scope = host::SearchScope::Everywhere;
  /// 1-based quote number (one name only); unset picks one.
  std::optional<long long> quote;
  /// Pick the quote of this day (a DayNumber) instead of one at random.
  std::optional<std::int64_t> day;
  /// Columns to print within; unset prints the box as the viewer draws it.
  std::optional<std::size_t> width;
  /// What the lines are printed for; by default plain UTF-8 text.
  host::LineTerminal terminal;
};

/// Why nothing was printed.
enum class PrintFailure {
  None,
  NotFound,         ///< no such file (or none along the search path)
  Unreadable,       ///< it could not be opened or read
  NotQuoteFile,     ///< it does not open with the quote file signature
  QuoteOutOfRange,  ///< `quote` is outside 1..the file's count
};

/// A name whose file could not be used.
struct PrintProblem {
  PrintFailure failure = PrintFailure::None;
  std::string name;     ///< the NAME as given
  std::string message;  ///< what went wrong, one line without its end
};

struct PrintResult {
  PrintFailure failure = PrintFailure::None;  ///< why nothing was printed; None when printed
  std::string name;     ///< the NAME a failure is about
  std::string message;  ///< what went wrong, one line without its end
  /// Every name whose file could not be used, in the order given (a failure
  /// for want of any usable file is among them).
  std::vector<PrintProblem> unusable;
  std::string text;  ///< what to print when nothing failed: lines ending in LF
};

/// Prints the quote `request` asks for: each name's file checked in order,
/// those that cannot be used left out (listed in `unusable`; with none left,
/// the first of them is the failure), the quote chosen among all of the
/// usable files' quotes (the viewer's own pick for one file, equally likely
/// ones for several), then the box in that quote's own file's title, footer
/// and colours. Wider than `width`, the quote is refilled to fit and the
/// titles cut; under MinFramedWidth only the quote's lines are printed, in
/// the text colours.
PrintResult PrintQuote(const PrintRequest& request);

/// The columns of the terminal on descriptor `fd`, or nothing when it is not
/// a terminal or does not say.
std::optional<std::size_t> TerminalColumns(int fd);

}  // namespace qotprint
