// SPDX-License-Identifier: MIT
#pragma once
// Where quote files are looked for on the host, as Unix programs look for
// their data: the current directory, the user's QOTPATH, the user's and the
// system's XDG data directories, then the directory the program was built
// for. qotview's `/ZQ NAME`, and any other program that takes a quote file
// by name, find it with FindQuoteFile.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The data directory the program was built with (`<prefix>/share/qotview`;
/// the test programs are built with one of their own). Absolute.
std::string_view InstalledDataDirectory();

/// Gives the value of an environment variable, or nullptr when it is unset.
using EnvironmentLookup = std::function<const char*(const char* variable)>;

/// Where a bare NAME is looked for.
enum class SearchScope {
  Everywhere,       ///< the current directory, QOTPATH, then the data directories
  DataDirectories,  ///< the user's, the system's and the built-in data directory only
};

/// The directories a bare NAME is looked for in after the current one, in
/// order, each ending in `/`, each once (the first time it comes):
/// 1. each non-empty entry of QOTPATH (colon-separated, relative ones too);
/// 2. $XDG_DATA_HOME/qotview, or $HOME/.local/share/qotview when
///    XDG_DATA_HOME is unset, empty or relative (nothing without a HOME);
/// 3. qotview under each absolute entry of $XDG_DATA_DIRS, or under
///    /usr/local/share and /usr/share when it is unset or empty;
/// 4. `installedDirectory`, unless it came already (or is empty).
/// SearchScope::DataDirectories leaves QOTPATH out.
std::vector<std::string> SearchDirectories(const EnvironmentLookup& environment,
                                           std::string_view installedDirectory,
                                           SearchScope scope = SearchScope::Everywhere);

/// SearchDirectories for this process's environment and the built-in data
/// directory: the list `qotview --help` prints.
std::vector<std::string> SearchDirectoriesNow(SearchScope scope = SearchScope::Everywhere);

/// Every directory a bare NAME is looked for in, in order: "" (the current
/// directory) first for SearchScope::Everywhere, then SearchDirectoriesNow.
std::vector<std::string> BareNameDirectories(SearchScope scope);

/// Finds the quote file that NAME (a user's argument, taken whole: spaces
/// included, `/` and `\` both separating directories) names, as qotview
/// does, and gives its path, or nothing when there is none.
/// - The file name is NAME's last component with ".qot" added, unless it
///   ends in ".qot" in some case already.
/// - With a directory part (relative or absolute), only that directory is
///   looked in (its components matched with case ignored where the exact
///   spelling is missing); else BareNameDirectories(scope). Under
///   SearchScope::DataDirectories a NAME with a directory part finds nothing.
/// - First the file name as written, with ASCII case ignored, in each
///   directory in turn; then, in each in turn, its DOS form: the last
///   component up to its first dot, cut to 8 characters, then ".qot", found
///   as a DOS directory search finds it (wildcards `*` and `?` work here,
///   on DOS names only: devices/dos_file_names.h).
/// - Within a directory the exact spelling wins, else the first match in
///   byte order. Any kind of entry counts (a directory, a FIFO: opening it
///   is the caller's check); "." and ".." and dangling links never do.
/// The path is the directory as searched (relative ones stay relative; ""
/// for the current directory) followed by the entry's own name.
std::optional<std::string> FindQuoteFile(std::string_view name,
                                         SearchScope scope = SearchScope::Everywhere);

/// The bare NAMEs the search can find, for `qotview --list` and shell
/// completion: each entry of BareNameDirectories(scope) that ends in ".qot"
/// in any case, without that ending, directory by directory and in byte order
/// within one, each spelling once; names holding a control character (which
/// no line of a listing can carry safely) are left out.
std::vector<std::string> QuoteNames(SearchScope scope);

/// Why FindQuoteFile(name) may have found nothing: the first directory it
/// looks in that this process may not search (no search permission on it or
/// on a directory above it), as searched ("." for the current one); with a
/// directory part, the first directory along that part that it may not
/// search. Nothing when every one that exists may be searched.
std::optional<std::string> UnsearchableDirectory(std::string_view name,
                                                 SearchScope scope = SearchScope::Everywhere);

/// `text` (UTF-8, or any bytes) for the console, which shows code page 437:
/// each character with a glyph there becomes its byte, any other byte stays.
std::string ConsoleSpelling(std::string_view text);

/// The quote file the command line names (`qotview /ZQ NAME`): from now on
/// the DOS file services reach it under CommandLineQuoteFile()'s `dosName`.
/// A find first for that name searches afresh with FindQuoteFile; the opens
/// that follow take the file that search found, so the existence test, the
/// signature and the quote all come from one file; an open of a NAME with
/// wildcards fails with "file not found", as DOS's open does.
void SetCommandLineQuoteFile(std::string_view name);

struct CommandLineQuote {
  std::string name;     ///< NAME as given; empty when none was
  std::string dosName;  ///< NAME's DOS form in 8.3 (at most 12 characters)
  std::string shown;    ///< NAME in code page 437 for messages, ".QOT" added unless it ends in .qot
};
/// The quote file SetCommandLineQuoteFile named, or nothing before it ran.
const std::optional<CommandLineQuote>& CommandLineQuoteFile();

/// The path the last find first of the command line's quote file found,
/// searching once now when none has run; nothing when no file answers.
std::optional<std::string> LocatedCommandLineQuoteFile(bool fresh);

}  // namespace host
