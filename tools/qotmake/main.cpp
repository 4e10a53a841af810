// qotmake: makes, checks, dumps, lists and previews quote files.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "ansi_cells.h"
#include "commands.h"
#include "file_io.h"
#include "print/quote_printer.h"

#ifndef QOTMAKE_VERSION
#define QOTMAKE_VERSION "0"
#endif

namespace {

void AddBuild(CLI::App& app, qotmake::BuildArguments& args) {
  CLI::App* build = app.add_subcommand("build", "Build a quote file from source files");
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
      ->check(CLI::Range(1, 70));
  build->add_flag("--translit", args.translit,
                  "Transliterate characters code page 437 lacks (Greek, Cyrillic, symbols)");
  build->add_flag("--skip-bad", args.skipBad,
                  "Leave out quotes that cannot be stored, and say why");
  build->add_flag("--unique", args.unique, "Leave out quotes stored the same as an earlier one");
}

void AddShow(CLI::App& app, qotmake::ShowArguments& args, std::string& when, bool& plain) {
  CLI::App* show = app.add_subcommand("show", "Print the quote box as qotview draws it");
  show->add_option("FILE", args.file, "Quote file (NAME.qot)")->required();
  show->add_option("--quote", args.quote, "Quote number, from 1; without it one is picked");
  show->add_option("--color", when,
                   "Colours: auto (on a terminal, unless NO_COLOR is set), always or never")
      ->check(CLI::IsMember({"auto", "always", "never"}));
  show->add_flag("--plain", plain, "No colours (as --color=never)");
}

void AddList(CLI::App& app, qotmake::ListArguments& args) {
  CLI::App* list =
      app.add_subcommand("list", "Print the header, then each quote on one numbered line");
  list->add_option("FILE", args.file, "Quote file (NAME.qot)")->required();
  list->add_option("--match", args.match,
                   "Only the quotes whose text matches this regular expression (ECMAScript)");
}

// Everything on standard output must have gone out, or the run failed.
int Finish(int code) {
  if (const int error = qotmake::CloseStandardOutput()) {
    std::cerr << "qotmake: write error: " << std::strerror(error) << '\n';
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

  qotmake::BuildArguments buildArgs;
  AddBuild(app, buildArgs);

  std::vector<std::string> checkFiles;
  CLI::App* check = app.add_subcommand("check", "Report what the viewer would read differently");
  check->add_option("FILE", checkFiles, "Quote files (NAME.qot)")->required();

  std::string dumpFile;
  std::optional<std::string> dumpOutput;
  CLI::App* dump =
      app.add_subcommand("dump", "Write a quote file back in the source format (UTF-8)");
  dump->add_option("FILE", dumpFile, "Quote file (NAME.qot)")->required();
  dump->add_option("-o,--output", dumpOutput, "Write to this file instead of standard output");

  qotmake::ShowArguments showArgs;
  std::string colourWhen = "auto";
  bool plain = false;
  AddShow(app, showArgs, colourWhen, plain);

  qotmake::ListArguments listArgs;
  AddList(app, listArgs);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return Finish(code == 0 ? qotmake::ExitDone : qotmake::ExitUsage);
  }

  int code = qotmake::ExitUsage;
  if (app.get_subcommand("build")->parsed()) {
    code = qotmake::RunBuild(buildArgs, std::cerr);
  } else if (check->parsed()) {
    code = qotmake::RunCheck(checkFiles, std::cerr);
  } else if (dump->parsed()) {
    code = qotmake::RunDump(dumpFile, dumpOutput, std::cout, std::cerr);
  } else if (app.get_subcommand("show")->parsed()) {
    const qotmake::ColourWhen when = colourWhen == "always"  ? qotmake::ColourWhen::Always
                                     : colourWhen == "never" ? qotmake::ColourWhen::Never
                                                             : qotmake::ColourWhen::Auto;
    showArgs.colour =
        !plain && qotmake::UseColour(when, ::isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR"));
    showArgs.width = qotprint::TerminalColumns(STDOUT_FILENO);
    code = qotmake::RunShow(showArgs, std::cout, std::cerr);
  } else if (app.get_subcommand("list")->parsed()) {
    code = qotmake::RunList(listArgs, std::cout, std::cerr);
  }
  return Finish(code);
}
