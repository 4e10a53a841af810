// check, dump and list: the subcommands that read a quote file and report on it.

#include <ostream>
#include <regex>

#include "checker.h"
#include "commands.h"
#include "dumper.h"
#include "file_io.h"
#include "input_error.h"
#include "quote_file_reader.h"

namespace qotmake {

int RunCheck(const std::vector<std::string>& files, std::ostream& err) {
  int result = ExitDone;
  for (const std::string& file : files) {
    try {
      const auto findings = CheckQuoteFile(OpenQuoteFile(file));
      for (const Finding& finding : findings) err << FormatFinding(file, finding) << '\n';
      if (!findings.empty()) result = ExitBadInput;
    } catch (const InputError& error) {
      err << error.Format() << '\n';
      result = ExitBadInput;
    }
  }
  return result;
}

int RunDump(const std::string& file, const std::optional<std::string>& output, std::ostream& out,
            std::ostream& err) {
  if (output) {
    try {
      RefuseOutputAmongInputs(*output, {file});
    } catch (const InputError& error) {
      err << error.Format() << '\n';
      return ExitUsage;
    }
  }
  try {
    const std::string source = DumpQuoteFile(OpenQuoteFile(file));
    if (output) {
      WriteOutputFile(*output, source);
    } else {
      out << source;
    }
    return ExitDone;
  } catch (const InputError& error) {
    err << error.Format() << '\n';
    return ExitBadInput;
  }
}

int RunList(const ListArguments& args, std::ostream& out, std::ostream& err) {
  std::optional<std::regex> match;
  try {
    if (args.match) match.emplace(*args.match);
  } catch (const std::regex_error& error) {
    err << "qotmake: --match: not a regular expression: " << error.what() << '\n';
    return ExitUsage;
  }
  try {
    const QuoteFile file = OpenQuoteFile(args.file);
    const auto quotes = ShownQuotes(file);
    out << "quotes: " << static_cast<std::uint16_t>(file.header.quoteCount.value) << '\n'
        << HeaderBlock(file.header);
    for (std::size_t k = 0; k < quotes.size(); ++k) {
      const std::string shown = ShownText(quotes[k].lines);
      if (!match || std::regex_search(shown, *match)) out << k + 1 << ": " << shown << '\n';
    }
    return ExitDone;
  } catch (const InputError& error) {
    err << error.Format() << '\n';
    return ExitBadInput;
  }
}

}  // namespace qotmake
