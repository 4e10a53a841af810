// SPDX-License-Identifier: MIT
#pragma once
// `qotview --help` and `qotview --version`, and a one-line hint for a command
// line without the switch: what the host program answers itself, as Unix
// programs do. Every command line that starts with the switch goes to the
// viewer.

#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The text `--help` prints: the command line, how NAME is looked for and
/// where (the current directory, then `directories` one per line, as
/// SearchDirectories gives them), the messages, the environment and the exit
/// codes; it ends in a line feed.
std::string UsageText(const std::vector<std::string>& directories);

/// The line written on standard error for a command line without the switch:
/// the usage in short and where to read more; it ends in a line feed.
std::string HintText();

/// The text `--version` prints: "qotview " and the version, then a line feed.
std::string VersionText();

/// The text `--list` prints: each of QuoteNames(Everywhere) on a line of its own.
std::string ListText();

/// When argv[1] is the only argument and is exactly `--help` (or `-h`),
/// `--version` or `--list`, writes its text to standard output and ends the program with
/// exit code 0, or with 1 and a line on standard error when the text cannot
/// be written. Returns for every other command line.
void AnswerInformationOption(int argc, const char* const* argv);

/// True when `argument` is the switch, /ZQ in any mix of case.
bool IsSwitch(std::string_view argument);

/// When there is no argument or argv[1] is not the switch, writes HintText
/// on standard error and ends the program with exit code 0 (the code the
/// viewer gives a command line without the switch). Returns otherwise.
void HintWithoutSwitch(int argc, const char* const* argv);

}  // namespace host
