// qotmake: makes, checks, dumps and previews quote files.

#include <CLI/CLI.hpp>
#include <iostream>

#include "commands.h"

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"qotmake: makes, checks, dumps and previews quote files for qotview", "qotmake"};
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
  CLI::App* show = app.add_subcommand("show", "Print the quote box as qotview draws it");
  show->add_option("FILE", showArgs.file, "Quote file (NAME.qot)")->required();
  show->add_option("--quote", showArgs.quote, "Quote number, from 1; without it one is picked")
      ->check(CLI::Range(1, 65535));
  show->add_flag("--plain", showArgs.plain, "No colours");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? qotmake::ExitDone : qotmake::ExitUsage;
  }

  if (app.get_subcommand("build")->parsed()) return qotmake::RunBuild(buildArgs, std::cerr);
  if (check->parsed()) return qotmake::RunCheck(checkFiles, std::cerr);
  if (dump->parsed()) return qotmake::RunDump(dumpFile, dumpOutput, std::cout, std::cerr);
  if (show->parsed()) return qotmake::RunShow(showArgs, std::cout, std::cerr);
  return qotmake::ExitUsage;
}
