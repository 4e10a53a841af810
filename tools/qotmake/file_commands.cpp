// check and dump: the subcommands that read a quote file and report on it.

#include <ostream>

#include "checker.h"
#include "commands.h"
#include "dumper.h"
#include "file_io.h"
#include "input_error.h"

namespace qotmake {

int RunCheck(const std::vector<std::string>& files, std::ostream& err) {
  int result = ExitDone;
  for (const std::string& file : files) {
    try {
      const auto findings = CheckQuoteFile(ReadWholeFile(file), file);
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
  try {
    const std::string source = DumpQuoteFile(ReadWholeFile(file), file);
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

}  // namespace qotmake
