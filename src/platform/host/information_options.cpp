// The usage and version texts. They go through stdio and are checked once
// flushed: `qotview --help > /dev/full` must not end with exit code 0.
#include "platform/host/information_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/dos_search_path.h"

#ifndef QOT_VERSION
#error "QOT_VERSION is the program's version (set by the build)"
#endif

namespace host {
namespace {

constexpr int WriteFailedExitCode = 1;

[[noreturn]] void PrintAndExit(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "qotview: cannot write to standard output: %s\n", std::strerror(errno));
    std::exit(WriteFailedExitCode);
  }
  std::exit(0);
}

}  // namespace

std::string UsageText(std::string_view dataDirectory) {
  std::string text =
      "Usage: qotview /ZQ NAME\n"
      "       qotview --print [--quote N | --daily] [--width=W] [--color=WHEN] NAME...\n"
      "       qotview --help | --version\n"
      "\n"
      "Shows one quote, picked at random from the quote file NAME.qot, in a box on\n"
      "the terminal until a key is pressed or a mouse button clicked.\n"
      "\n"
      "--print prints the box to standard output instead and ends: a quote from all\n"
      "of the NAMEs' quotes, quote N of one file, or the day's quote (the same all\n"
      "day, another the next); refilled to fit a narrower terminal or W columns;\n"
      "coloured only on a terminal (--color=auto|always|never). Errors: a line on\n"
      "standard error, exit status 1 (2 for a usage error).\n"
      "\n"
      "/ZQ may be written in any case; without it qotview ends at once, silently.\n"
      "Only the name part of NAME counts: a directory and an extension are dropped\n"
      "and the name is cut to 8 characters. NAME.qot is matched without regard to\n"
      "case and looked for in the current directory, then in each directory of\n"
      "QOTPATH, then in ";
  text += dataDirectory;
  text +=
      ".\n"
      "\n"
      "Messages (no NAME, no such file, not a quote file) go to standard error;\n"
      "a failed file operation is reported as \"Runtime error NNN\" on standard output.\n"
      "\n"
      "Environment:\n"
      "  QOTPATH    directories to look for quote files in, separated by colons\n"
      "  NO_COLOR   when set and not empty, the box is drawn without colours\n"
      "  TERM       the terminal type, looked up in terminfo\n"
      "\n"
      "Exit status:\n"
      "  0          the quote was shown, or one of the messages was written\n"
      "  1          no terminal to show the box on, or this text could not be written\n"
      "  N          a file operation failed with DOS error N (2 not found,\n"
      "             5 access denied, 100 short read, 150 + a device error code)\n"
      "  255        Ctrl-C\n"
      "  128 + N    ended by signal N (SIGTERM, SIGHUP, SIGQUIT)\n"
      "\n"
      "Quote files are made with qotmake(1); see qotview(1).\n";
  return text;
}

std::string VersionText() { return std::string("qotview ") + QOT_VERSION + "\n"; }

void AnswerInformationOption(int argc, const char* const* argv) {
  if (argc != 2) return;
  const std::string_view option = argv[1];
  if (option == "--help") PrintAndExit(UsageText(InstalledDataDirectory()));
  if (option == "--version") PrintAndExit(VersionText());
}

}  // namespace host
