// SPDX-License-Identifier: MIT
// The usage and version texts. They go through stdio and are checked once
// flushed: `qotview --help > /dev/full` must not end with exit code 0.
#include "platform/host/information_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/quote_search.h"

#ifndef QOT_VERSION
#error "QOT_VERSION is the program's version (set by the build)"
#endif

namespace host {
namespace {

// UsageText lists this code under "Exit status" as the text that could not be written, so the two
// must change together.
constexpr int WriteFailedExitCode = 1;

// Callers rely on this never returning: the option tests in AnswerInformationOption follow one
// another without else or return.
[[noreturn]] void PrintAndExit(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // A short text may only reach stdio's buffer in the fwrite, so a full device shows up at the
  // flush. The ferror test also catches a write that failed earlier, while a longer text was still
  // going out, which a later successful flush would not report.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "qotview: cannot write to standard output: %s\n", std::strerror(errno));
    std::exit(WriteFailedExitCode);
  }
  std::exit(0);
}

}  // namespace

// The directory list stands between two fixed halves of the text. The caller supplies it, so
// nothing here reads the environment; an empty list simply leaves no lines after "in turn:".
std::string UsageText(const std::vector<std::string>& directories) {
  std::string text =
      "Usage: qotview /ZQ NAME\n"
      "       qotview --print [--quote N | --daily] [--width=W] [--color=WHEN] [--data-dirs] NAME...\n"
      "       qotview --list | --help | --version\n"
      "\n"
      "Shows one quote, picked at random from the quote file NAME.qot, in a box on\n"
      "the terminal until a key is pressed or a mouse button clicked.\n"
      "\n"
      "--print prints the box to standard output instead and ends: a quote from all\n"
      "of the NAMEs' quotes, quote N of one file, or the day's quote (the same all\n"
      "day, another the next); refilled to fit a narrower terminal or W columns;\n"
      "coloured only on a terminal (--color=auto|always|never). Errors: a line on\n"
      "standard error, exit status 1 (2 for a usage error). With --data-dirs the\n"
      "NAMEs (bare names only) are looked for in the data directories alone, the\n"
      "user's, the system's and the installed one, never in the current directory\n"
      "or QOTPATH: what the login quote runs. --list lists the bare NAMEs found\n"
      "along the search path, one a line.\n"
      "\n"
      "/ZQ may be written in any case; without it qotview ends at once with a\n"
      "short hint. NAME is one argument (quote it when it holds spaces); .qot is\n"
      "added unless it ends so. A NAME with a directory (/ or \\) is looked for in\n"
      "that directory only. A bare NAME is looked for in the current directory,\n"
      "then in these, in turn:\n";
  for (const std::string& directory : directories) {
    // Each replaced byte becomes one question mark, so a directory /a, tab, b/ is printed as /a?b/
    // and a line feed in a name cannot start a false entry.
    text += "  ";
    // A directory comes from the environment: no byte of it may act on the
    // terminal.
    for (char c : directory) text += (c >= ' ' && c != '\x7F') ? c : '?';
    text += '\n';
  }
  // This paragraph puts in words the order that SearchDirectories builds and the two passes of
  // FindQuoteFile; a change to either must be made here too.
  text +=
      "(QOTPATH, then $XDG_DATA_HOME/qotview or ~/.local/share/qotview, then\n"
      "qotview under each of $XDG_DATA_DIRS or /usr/local/share and /usr/share, then\n"
      "the directory qotview was installed with). Names match in any case. The\n"
      "name as written is tried in every directory first, then its DOS form (cut\n"
      "at the first dot and to 8 characters, as the DOS program reads it); the\n"
      "first directory that has the file is the one the run uses.\n"
      "\n"
      "Messages (no NAME, no such file, permission denied, not a quote file) go to\n"
      "standard error; a failed file operation is reported as \"Runtime error NNN\" on\n"
      "standard output.\n"
      "\n"
      "Environment:\n"
      "  QOTPATH        directories to look for quote files in, separated by colons\n"
      "  XDG_DATA_HOME  the user's data directory (default ~/.local/share)\n"
      "  XDG_DATA_DIRS  the system's data directories, separated by colons\n"
      "                 (default /usr/local/share:/usr/share)\n"
      "  NO_COLOR       when set and not empty, the box and the printed quote have no\n"
      "                 colours but the monochrome display's (reverse, underline,\n"
      "                 bold), unless --color=always\n"
      "  TERM           the terminal type, looked up in terminfo\n"
      "  LC_ALL, LC_CTYPE, LANG\n"
      "                 the locale: outside UTF-8 the frame comes from the terminal's\n"
      "                 line-drawing set and other characters from the locale's own set\n"
      "\n"
      "Exit status:\n"
      "  0          the quote was shown, or one of the messages was written\n"
      "  1          no terminal to show the box on, or this text could not be written\n"
      "  N          a file operation failed with DOS error N (2 not found,\n"
      "             5 access denied, 100 short read, 150 + a device error code)\n"
      "  128 + N    ended by signal N, after the terminal is restored: 130 Ctrl-C\n"
      "             or SIGINT, 143 SIGTERM, 129 SIGHUP, 131 SIGQUIT\n"
      "\n"
      "Quote files are made with qotmake(1); see qotview(1).\n";
  return text;
}

std::string ListText() {
  std::string text;
  // QuoteNames has already dropped repeated spellings and names with control characters, so one
  // line is exactly one NAME. When nothing is found the text is empty, and --list still ends with
  // 0.
  for (const std::string& name : QuoteNames(SearchScope::Everywhere)) text += name + '\n';
  return text;
}

// QOT_VERSION has to expand to a string; starting from a std::string is what lets + join the
// pieces.
std::string VersionText() { return std::string("qotview ") + QOT_VERSION + "\n"; }

std::string HintText() {
  return "Usage: qotview /ZQ NAME (shows a quote from NAME.qot); qotview --help for more\n";
}

// An option with anything after it, such as "--help x", is not answered here; StartHost then
// passes it to HintWithoutSwitch, which writes the hint.
void AnswerInformationOption(int argc, const char* const* argv) {
  if (argc != 2) return;
  const std::string_view option = argv[1];
  // The list is taken from the environment at this moment with the default scope, so QOTPATH
  // entries appear in it.
  if (option == "--help" || option == "-h") PrintAndExit(UsageText(SearchDirectoriesNow()));
  if (option == "--version") PrintAndExit(VersionText());
  if (option == "--list") PrintAndExit(ListText());
}

bool IsSwitch(std::string_view argument) {
  // Setting bit 0x20 folds ASCII case: Z is 0x5A and becomes 0x7A, z, and no other ASCII character
  // folds to that. The size test comes first, which keeps the indexing in range and makes "/ZQX"
  // fail while "/zQ" passes.
  return argument.size() == 3 && argument[0] == '/' && (argument[1] | 0x20) == 'z' &&
         (argument[2] | 0x20) == 'q';
}

// StartHost must call this after AnswerInformationOption, or --help would get only the hint.
void HintWithoutSwitch(int argc, const char* const* argv) {
  // The count is tested before argv[1] is read, as a run without arguments has none to look at.
  if (argc > 1 && IsSwitch(argv[1])) return;
  const std::string hint = HintText();
  // Nothing is left to report a failed hint to; the exit code stays 0.
  std::fwrite(hint.data(), 1, hint.size(), stderr);
  // Ending here keeps StartHost from recording the arguments and searching for a quote file.
  std::exit(0);
}

}  // namespace host
