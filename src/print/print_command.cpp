// SPDX-License-Identifier: MIT
// Colour and width follow where standard output goes: a terminal gets the
// file's colours as its description and NO_COLOR give them to the box, and a
// box that fits its width; a pipe or a file gets the plain box, so mails and
// motd files hold no escapes.
#include "print/print_command.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/host/information_options.h"
#include "platform/host/quote_search.h"
#include "platform/host/terminal_lines.h"
#include "platform/host/write_all.h"
#include "print/quote_choice.h"
#include "print/quote_printer.h"

namespace qotprint {
namespace {

constexpr int ExitPrinted = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Widest --width taken: far past any terminal, small enough for any sum.
constexpr long long MaxWidth = 10000;

// A message names what it was given, so it goes out as the viewer's own
// messages do: spelt in code page 437 and each byte shown as its glyph in the
// locale's set, which leaves no byte of a name (a C0 or C1 control, invalid
// UTF-8) that can act on the terminal.
void WriteError(const std::string& line) {
  platform::ConsoleWriteLine(host::ConsoleSpelling("qotview: " + line));
}

int UsageError(const std::string& line) {
  WriteError(line);
  WriteError(
      "usage: qotview --print [--quote N | --daily] [--width=W] [--color=WHEN] [--data-dirs] "
      "NAME...");
  return ExitUsage;
}

std::optional<long long> Number(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Today's local calendar date as a DayNumber.
std::int64_t Today() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return DayNumber(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                   static_cast<unsigned>(local.tm_mday));
}

struct PrintOptions {
  PrintRequest request;
  bool daily = false;
  bool help = false;
  host::ColourWhen colour = host::ColourWhen::Auto;
};

// An option's value: after `=` in the same argument, else the next argument.
bool TakeValue(std::string_view argument, std::string_view option, int argc,
               const char* const* argv, int& i, std::string_view& value) {
  if (argument.size() > option.size() && argument.starts_with(option) &&
      argument[option.size()] == '=') {
    value = argument.substr(option.size() + 1);
    return true;
  }
  if (argument != option || i + 1 >= argc) return false;
  value = argv[++i];
  return true;
}

// Parses argv[2..]; gives an error line, or nothing when all is well.
std::optional<std::string> ParseOptions(int argc, const char* const* argv, PrintOptions& options) {
  bool optionsEnded = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::string_view value;
    if (optionsEnded || !argument.starts_with("-") || argument == "-") {
      options.request.names.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--daily") {
      options.daily = true;
    } else if (argument == "--data-dirs") {
      options.request.scope = host::SearchScope::DataDirectories;
    } else if (TakeValue(argument, "--quote", argc, argv, i, value)) {
      options.request.quote = Number(value);
      if (!options.request.quote) return "--quote takes a number, not '" + std::string(value) + "'";
    } else if (TakeValue(argument, "--width", argc, argv, i, value)) {
      const std::optional<long long> width = Number(value);
      if (!width || *width < 1 || *width > MaxWidth)
        return "--width takes a number of columns from 1 to " + std::to_string(MaxWidth);
      options.request.width = static_cast<std::size_t>(*width);
    } else if (TakeValue(argument, "--color", argc, argv, i, value)) {
      if (value == "auto") options.colour = host::ColourWhen::Auto;
      else if (value == "always") options.colour = host::ColourWhen::Always;
      else if (value == "never") options.colour = host::ColourWhen::Never;
      else return "--color takes auto, always or never";
    } else {
      return "unknown option " + std::string(argument) + " (or it lacks its value)";
    }
  }
  if (options.help) return std::nullopt;
  if (options.request.names.empty()) return "--print needs the name of a quote file";
  if (options.request.quote && options.daily) return "--quote and --daily exclude each other";
  if (options.request.quote && options.request.names.size() > 1)
    return "--quote takes one quote file";
  // A directory part would reach past the data directories: refused, not ignored.
  if (options.request.scope == host::SearchScope::DataDirectories)
    for (const std::string& name : options.request.names)
      if (name.find_first_of("/\\") != std::string::npos)
        return "--data-dirs takes bare names, not " + name;
  return std::nullopt;
}

}  // namespace

bool IsPrintCommand(int argc, const char* const* argv) {
  return argc >= 2 && std::string_view(argv[1]) == "--print";
}

int RunPrintCommand(int argc, const char* const* argv) {
  PrintOptions options;
  if (const std::optional<std::string> error = ParseOptions(argc, argv, options))
    return UsageError(*error);
  if (options.help) {
    const std::string usage = host::UsageText(host::SearchDirectoriesNow());
    return host::WriteAll(STDOUT_FILENO, usage.data(), usage.size()) ? ExitPrinted : ExitFailed;
  }
  PrintRequest& request = options.request;
  if (options.daily) request.day = Today();
  if (!request.width) request.width = TerminalColumns(STDOUT_FILENO);
  request.terminal =
      host::PrintingTerminal(options.colour, ::isatty(STDOUT_FILENO) == 1, host::HostTerminal());
  const PrintResult result = PrintQuote(request);
  // As cat does: each file that could not be used is named, the quote comes
  // from the others, and the exit code says that something was missing.
  for (const PrintProblem& problem : result.unusable)
    WriteError(problem.name + ": " + problem.message);
  if (result.failure == PrintFailure::QuoteOutOfRange) {
    WriteError(result.name + ": " + result.message);
    return ExitUsage;
  }
  if (result.failure != PrintFailure::None) return ExitFailed;
  if (!host::WriteAll(STDOUT_FILENO, result.text.data(), result.text.size())) {
    WriteError(std::string("cannot write to standard output: ") + std::strerror(errno));
    return ExitFailed;
  }
  return result.unusable.empty() ? ExitPrinted : ExitFailed;
}

}  // namespace qotprint
