// SPDX-License-Identifier: MIT
#pragma once
// The subcommands of qotmake, each taking its parsed arguments and the two
// output streams, and giving the exit code: 0 done, 1 the input has problems.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host/terminal_lines.h"
#include "text/diagnostic.h"

namespace qotmake {

inline constexpr int ExitDone = 0;
inline constexpr int ExitBadInput = 1;
inline constexpr int ExitUsage = 2;

/// Runs `step` and gives the exit code it returns; a Diagnostic it throws
/// is printed to `err` as an error and gives `failure`.
template <typename Step>
int ExitOf(std::ostream& err, int failure, const Step& step) {
  try {
    return step();
  } catch (const Diagnostic& error) {
    err << error.Format() << '\n';
    return failure;
  }
}

struct BuildArguments {
  std::vector<std::string> sources;
  std::string output;
  std::optional<std::string> title;  ///< UTF-8, as given
  std::optional<std::string> footer;
  std::optional<std::string> frame;  ///< "FORE,BACK" or "FORE on BACK"
  std::optional<std::string> text;
  std::size_t wrap = 0;  ///< refill to this width (1..70); 0 does not refill
  bool translit = false;
  bool skipBad = false;
  bool unique = false;
  std::optional<std::string> encoding;  ///< the sources' character set; UTF-8 when unset
};

/// Builds a quote file; errors, warnings and the summary go to `err`.
int RunBuild(const BuildArguments& args, std::ostream& err);

/// Prints compiler-style warnings for `files` to `err`; 1 when there are any.
int RunCheck(const std::vector<std::string>& files, std::ostream& err);

struct DumpArguments {
  std::string file;
  std::optional<std::string> output;    ///< standard output when unset
  std::optional<std::string> encoding;  ///< the text's character set; UTF-8 when unset
  bool crlf = false;                    ///< DOS line ends (CR LF)
};

/// Writes the source form of `args.file` to `out`, or to `args.output` when
/// given, in `args.encoding`; an unknown character set is a usage error, a
/// character the set cannot hold an error naming it.
int RunDump(const DumpArguments& args, std::ostream& out, std::ostream& err);

struct ShowArguments {
  std::string file;
  std::optional<long long> quote;  ///< 1-based; unset picks one as the viewer does
  std::optional<std::size_t> width;  ///< the columns to fit in; unset: the viewer's box
  host::LineTerminal terminal;       ///< what the box is printed for; by default plain UTF-8
};

/// Prints the quote box's rows as the viewer draws them (refilled when it is
/// wider than `width`); `file` is a path when it names a file, else found as
/// qotview finds it. A quote number outside the file's 1..QuoteCount is a
/// usage error.
int RunShow(const ShowArguments& args, std::ostream& out, std::ostream& err);

struct ListArguments {
  std::string file;
  std::optional<std::string> match;  ///< ICU regular expression, matched character by character
  bool ignoreCase = false;           ///< `match` without regard to case
};

/// Prints the header of `file`, then each quote the viewer can show, one
/// line each: its number and its display lines joined by " / " (UTF-8);
/// with `match`, only the quotes whose line it matches somewhere, and exit
/// code 1 when there is none (2 when `match` is no regular expression).
int RunList(const ListArguments& args, std::ostream& out, std::ostream& err);

}  // namespace qotmake
