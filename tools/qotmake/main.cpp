// SPDX-License-Identifier: MIT
// qotmake: makes, checks, dumps, lists and previews quote files.

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>

#include "commands.h"
#include "file_io.h"
#include "text/message_text.h"
#include "platform/host/terminal_lines.h"
#include "print/quote_printer.h"
#include "text_encoding.h"

#ifndef QOTMAKE_VERSION
// Turns the command line into one call of a Run function and makes its result the exit code. The
// raw arguments are looked at first, for a missing or mistyped subcommand; then CLI11 parses them,
// and its options write straight into variables that live in main. The subcommand that was parsed
// decides which Run function is called. Usage errors go to standard error, and main's returns pass
// through Finish, so that output that could not be written changes the exit code.
#define QOTMAKE_VERSION "0"
#endif

namespace {

// The fields point at string literals, and FindSubcommand gives out pointers into the table, so
// both last as long as the program.
struct Subcommand {
  const char* name;
  const char* usage;  // what follows "qotmake NAME"
  const char* about;
};

// The one list of subcommands: their usage lines and their help's first line.
constexpr Subcommand Subcommands[] = {
    {"build", "SOURCE... -o OUTPUT [OPTIONS]", "Build a quote file from source files"},
    {"check", "FILE...", "Report what the viewer would read differently"},
    {"dump", "FILE [-o OUTPUT] [--encoding=NAME] [--crlf]",
     "Write a quote file back in the source format (UTF-8 unless --encoding)"},
    {"list", "FILE [--match REGEX] [-i]", "Print the header, then each quote on one numbered line"},
    {"show", "FILE [--quote N] [--color=WHEN] [--plain]",
     "Print the quote box as qotview draws it"},
};

const Subcommand* FindSubcommand(std::string_view name) {
  for (const Subcommand& sub : Subcommands)
    if (name == sub.name) return &sub;
  return nullptr;
}

// The lookup's result is used unchecked, so `name` must have its row in Subcommands before it is
// registered here.
CLI::App* AddSubcommand(CLI::App& app, const char* name) {
  return app.add_subcommand(name, FindSubcommand(name)->about);
}

// A usage error: the message, then how the command is used. Every line that
// quotes an argument is shown inert.
int UsageError(const std::string& message, const Subcommand* sub) {
  std::cerr << "qotmake: " << qotmake::InertText(message) << '\n';
  if (sub != nullptr) {
    std::cerr << "Usage: qotmake " << sub->name << ' ' << sub->usage << '\n'
              << "Try 'qotmake " << sub->name << " --help' for more information.\n";
  } else {
    std::cerr << "Usage: qotmake SUBCOMMAND [ARGUMENTS]; the subcommands are:\n";
    for (const Subcommand& s : Subcommands)
      std::cerr << "  qotmake " << s.name << ' ' << s.usage << '\n';
    std::cerr << "Try 'qotmake SUBCOMMAND --help' for more information.\n";
  }
  return qotmake::ExitUsage;
}

// What comes before the subcommand is checked here, so that a mistyped
// subcommand or option is named as such: CLI11 would only miss the subcommand.
// Returns the usage error's exit code, or nullopt to let CLI11 parse.
std::optional<int> CheckSubcommand(int argc, char** argv, const Subcommand*& sub) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // CLI11 answers these itself. In "qotmake --help build" the scan ends here and `sub` stays
    // null.
    if (arg == "--help" || arg == "-h" || arg == "--version") return std::nullopt;
    // A lone "-" has size 1, so it passes this test and is refused below as an unknown subcommand.
    if (arg.size() > 1 && arg.front() == '-' && arg != "--")
      return UsageError("unknown option '" + std::string(arg) + "'", nullptr);
    if (arg == "--") continue;
    sub = FindSubcommand(arg);
    // The scan ends at the first name found; what follows is left to CLI11. `sub` is kept so that
    // main's later usage errors can show that subcommand's usage line.
    if (sub != nullptr) return std::nullopt;
    return UsageError("unknown subcommand '" + std::string(arg) + "'", nullptr);
  }
  return UsageError("a subcommand is required", nullptr);
}

// CLI11's wording of a failed parse, said the way the rest of qotmake says things.
std::string ParseMessage(const CLI::ParseError& error) {
  // The rewording leans on the form of CLI11's texts. The conversion and missing-value branches
  // return only when the marks they cut at are found; otherwise the text goes on to the general
  // ending below, so an unfamiliar one is still shown.
  std::string what = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // "The following argument(s) was/were not expected: A B"
    const auto colon = what.find(": ");
    // With ": --foo bar" at the end, `extras` is "--foo bar" and `first` is "--foo", giving
    // "unknown option '--foo'"; only the first leftover is named.
    const std::string extras = colon == std::string::npos ? what : what.substr(colon + 2);
    const std::string first = extras.substr(0, extras.find(' '));
    return (first.size() > 1 && first.front() == '-' ? "unknown option '"
                                                     : "unexpected argument '") +
           first + "'";
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    // "Could not convert: NAME = VALUE"
    const auto equals = what.find(" = ");
    const auto colon = what.find(": ");
    // The order test keeps the length below from wrapping round. In "Could not convert: --quote =
    // abc" the colon is at 17 and " = " at 26, so seven characters from 19 give "--quote" and the
    // rest from 29 gives "abc".
    if (equals != std::string::npos && colon != std::string::npos && colon < equals)
      return what.substr(colon + 2, equals - colon - 2) + ": '" + what.substr(equals + 3) +
             "' is not a number";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // "NAME: 1 required TYPE missing"
    const auto colon = what.find(": ");
    if (colon != std::string::npos && what.ends_with(" missing"))
      return what.substr(0, colon) + " needs a value";
  }
  // Eight characters are replaced and the space after them stays: "--output is required" becomes
  // "-o OUTPUT is required".
  if (what.starts_with("--output ")) what.replace(0, 8, "-o OUTPUT");
  // CLI11's sentences start in capitals; a name such as FILE stays as it is.
  if (what.size() > 1 && std::islower(static_cast<unsigned char>(what[1])) != 0)
    what.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(what.front())));
  return what;
}

// "--wrap 40" reads 40 as a source, as any source named 40 must be; when no
// such file exists the width was surely meant.
std::optional<int> CheckWrapWidth(int argc, char** argv, const Subcommand* sub) {
  for (int i = 1; i + 1 < argc; ++i) {
    // After "--" everything is a source name, even another "--wrap".
    if (std::string_view(argv[i]) == "--") break;
    if (std::string_view(argv[i]) != "--wrap") continue;
    const std::string_view next = argv[i + 1];
    if (next.empty() || next.find_first_not_of("0123456789") != std::string_view::npos) continue;
    struct stat info {};
    // errno is looked at only when stat failed. Any failure but ENOENT leaves open whether the
    // file exists, so no hint is given then.
    if (::stat(argv[i + 1], &info) == 0 || errno != ENOENT) continue;
    return UsageError(
        "no such file '" + std::string(next) + "'; a width is written --wrap=" + std::string(next),
        sub);
  }
  return std::nullopt;
}

// A CLI11 check with qotmake's wording.
CLI::Validator Check(std::function<std::string(const std::string&)> check) {
  // An empty string from `check` accepts the value; any other text refuses it and is reported as
  // the reason.
  return CLI::Validator(std::move(check), "");
}

// --encoding names a character set ICU knows; anything else is a usage error.
CLI::Validator KnownEncoding() {
  return Check([](const std::string& value) -> std::string {
    try {
      // Building the object is the whole test: the constructor throws for a name it does not know,
      // and the exception's text becomes the refusal.
      const qotmake::TextEncoding known(value);
      return "";
    } catch (const qotmake::Diagnostic& unknown) {
      return unknown.what();
    }
  });
}

// Registering only ties the options to `args`; the values are written during app.parse. `args`
// must therefore stay alive and in place after this function returns.
void AddBuild(CLI::App& app, qotmake::BuildArguments& args) {
  CLI::App* build = AddSubcommand(app, "build");
  build
      ->add_option("SOURCE", args.sources,
                   "Source files (quotes separated by lines of a single %), quote files to "
                   "merge, or - for standard input")
      ->required();
  build->add_option("-o,--output", args.output, "The quote file to write (NAME.qot)")->required();
  build->add_option("--title", args.title, "Title in the box's top border (overrides title:)");
  build->add_option("--footer", args.footer,
                    "Footer in the box's bottom border (overrides footer:)");
  build->add_option("--frame", args.frame, "Frame colours FORE,BACK (overrides frame:)");
  build->add_option("--text", args.text, "Text colours FORE,BACK (overrides text:)");
  // A flag with an optional value: "--wrap" is 70; only "--wrap=WIDTH" sets a
  // width, so a source named after it is never taken for one.
  build
      ->add_flag("--wrap{70}", args.wrap,
                 "Refill paragraphs with lines wider than WIDTH (--wrap=WIDTH, 1..70; 70)")
      ->check(Check([](const std::string& value) -> std::string {
        // At most two digits are taken, so std::stoi cannot overflow: "40" passes, while "070"
        // counts as no number.
        const bool digits = !value.empty() && value.size() <= 2 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        // 0 stands for text that is no number. It lies outside the range, so the one test below
        // refuses "x", "0" and "99" alike.
        const int width = digits ? std::stoi(value) : 0;
        return width >= 1 && width <= 70 ? "" : "the width '" + value + "' is not in 1..70";
      }));
  build->add_flag("--translit", args.translit,
                  "Spell in Latin letters and ASCII the words code page 437 cannot show "
                  "(Greek, Cyrillic, symbols)");
  build->add_option("--encoding", args.encoding,
                    "The sources' character set, any ICU knows: CP437 for text written on DOS, "
                    "CP850, windows-1252, ISO-8859-1, ... (UTF-8)")
      ->check(KnownEncoding());
  build->add_flag("--skip-bad", args.skipBad,
                  "Leave out quotes that cannot be stored, and say why");
  build->add_flag("--unique", args.unique, "Leave out quotes stored the same as an earlier one");
}

// `when` and `plain` stay apart from `args`, because main has to combine them with what it learns
// of the terminal before `args` is complete.
void AddShow(CLI::App& app, qotmake::ShowArguments& args, std::string& when, bool& plain) {
  CLI::App* show = AddSubcommand(app, "show");
  show->add_option("FILE", args.file, "Quote file (NAME.qot)")->required();
  show->add_option("--quote", args.quote, "Quote number, from 1; without it one is picked");
  show->add_option("--color", when,
                   "Colours: auto (on a terminal; by the monochrome rules when NO_COLOR is set and "
                   "not empty), always or never")
      ->check(Check([](const std::string& value) -> std::string {
        return value == "auto" || value == "always" || value == "never"
                   ? ""
                   : "'" + value + "' is not auto, always or never";
      }));
  show->add_flag("--plain", plain, "No colours (as --color=never)");
}

void AddList(CLI::App& app, qotmake::ListArguments& args) {
  CLI::App* list = AddSubcommand(app, "list");
  list->add_option("FILE", args.file, "Quote file (NAME.qot)")->required();
  list->add_option("--match", args.match,
                   "Only the quotes whose shown text matches this regular expression (ICU, "
                   "character by character); exit 1 when none does");
  list->add_flag("-i,--ignore-case", args.ignoreCase, "--match without regard to case");
}

// Everything on standard output must have gone out, or the run failed.
int Finish(int code) {
  // Closing comes after the last write to standard output, since nothing can be printed there
  // afterwards. A failure here takes the place of `code`, whatever it was.
  if (const int error = qotmake::CloseStandardOutput()) {
    std::cerr << "qotmake: write error: " << qotmake::SystemErrorText(error) << '\n';
    return qotmake::ExitBadInput;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"qotmake: makes, checks, dumps, lists and previews quote files for qotview",
               "qotmake"};
  app.set_version_flag("--version", std::string("qotmake ") + QOTMAKE_VERSION);
  app.require_subcommand(1);
  const Subcommand* sub = nullptr;
  if (const auto refused = CheckSubcommand(argc, argv, sub)) return Finish(*refused);

  qotmake::BuildArguments buildArgs;
  AddBuild(app, buildArgs);

  std::vector<std::string> checkFiles;
  CLI::App* check = AddSubcommand(app, "check");
  check->add_option("FILE", checkFiles, "Quote files (NAME.qot)")->required();

  qotmake::DumpArguments dumpArgs;
  CLI::App* dump = AddSubcommand(app, "dump");
  dump->add_option("FILE", dumpArgs.file, "Quote file (NAME.qot)")->required();
  dump->add_option("-o,--output", dumpArgs.output,
                   "Write to this file instead of standard output");
  dump->add_option("--encoding", dumpArgs.encoding,
                   "Write in this character set: CP437 to edit on DOS, any ICU knows (UTF-8)")
      ->check(KnownEncoding());
  dump->add_flag("--crlf", dumpArgs.crlf, "End lines with CR LF, as DOS texts do");

  qotmake::ShowArguments showArgs;
  std::string colourWhen = "auto";
  bool plain = false;
  AddShow(app, showArgs, colourWhen, plain);

  qotmake::ListArguments listArgs;
  AddList(app, listArgs);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& done) {
    // CLI11 throws Success for --help and --version, and app.exit prints the text. Success derives
    // from ParseError, so this handler has to stand before the other.
    return Finish(app.exit(done) == 0 ? qotmake::ExitDone : qotmake::ExitUsage);
  } catch (const CLI::ParseError& error) {
    return Finish(UsageError(ParseMessage(error), sub));
  }

  // require_subcommand(1) makes a parse without exactly one subcommand fail, so one of the
  // branches below sets this anew.
  int code = qotmake::ExitUsage;
  if (app.get_subcommand("build")->parsed()) {
    // Only build has --wrap. The check waits for a parse that succeeded but runs before RunBuild,
    // so the hint comes before the build starts.
    if (const auto refused = CheckWrapWidth(argc, argv, sub)) return Finish(*refused);
    code = qotmake::RunBuild(buildArgs, std::cerr);
  } else if (check->parsed()) {
    code = qotmake::RunCheck(checkFiles, std::cerr);
  } else if (dump->parsed()) {
    code = qotmake::RunDump(dumpArgs, std::cout, std::cerr);
  } else if (app.get_subcommand("show")->parsed()) {
    // Never is tested first, so --plain wins over --color=always. Auto is left for the value
    // "auto" alone, as the option's check lets no fourth word through.
    const host::ColourWhen when = plain || colourWhen == "never" ? host::ColourWhen::Never
                                  : colourWhen == "always"       ? host::ColourWhen::Always
                                                                 : host::ColourWhen::Auto;
    showArgs.terminal =
        host::PrintingTerminal(when, ::isatty(STDOUT_FILENO) == 1, host::HostTerminal());
    showArgs.width = qotprint::TerminalColumns(STDOUT_FILENO);
    code = qotmake::RunShow(showArgs, std::cout, std::cerr);
  } else if (app.get_subcommand("list")->parsed()) {
    code = qotmake::RunList(listArgs, std::cout, std::cerr);
  }
  return Finish(code);
}
