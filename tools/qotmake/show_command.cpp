// SPDX-License-Identifier: MIT
// show prints through the same code as `qotview --print` (print/quote_printer.h):
// the viewer's own code finds and reads the quote, lays out the box and draws
// it into the emulated screen memory; the cells are then printed. Nothing
// there polls keys or ends the program, so show runs with no terminal at all.
#include <ostream>

#include "commands.h"
#include "text/diagnostic.h"
#include "print/quote_printer.h"

namespace qotmake {

int RunShow(const ShowArguments& args, std::ostream& out, std::ostream& err) {
  qotprint::PrintRequest request;
  request.names = {args.file};
  request.filesByName = true;
  request.quote = args.quote;
  request.width = args.width;
  request.terminal = args.terminal;
  const qotprint::PrintResult result = qotprint::PrintQuote(request);
  switch (result.failure) {
    case qotprint::PrintFailure::None:
      out << result.text;
      return ExitDone;
    case qotprint::PrintFailure::QuoteOutOfRange:
      err << Diagnostic(SourceLocation{args.file}, result.message).Format() << '\n';
      return ExitUsage;
    default:
      err << Diagnostic(SourceLocation{args.file}, result.message).Format() << '\n';
      return ExitBadInput;
  }
}

}  // namespace qotmake
