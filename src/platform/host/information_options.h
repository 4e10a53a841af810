#pragma once
// `qotview --help` and `qotview --version`: the two command lines the host
// program answers itself, as Unix programs do. Every other command line goes
// to the viewer unchanged.

#include <string>
#include <string_view>

namespace host {

/// The text `--help` prints: the command line, where quote files are looked
/// for (the current directory, QOTPATH, then `dataDirectory`), the messages,
/// the environment and the exit codes; it ends in a line feed.
std::string UsageText(std::string_view dataDirectory);

/// The text `--version` prints: "qotview " and the version, then a line feed.
std::string VersionText();

/// When argv[1] is the only argument and is exactly `--help` or `--version`,
/// writes its text to standard output and ends the program with exit code 0,
/// or with 1 and a line on standard error when the text cannot be written.
/// Returns for every other command line.
void AnswerInformationOption(int argc, const char* const* argv);

}  // namespace host
