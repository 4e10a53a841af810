// SPDX-License-Identifier: MIT
// build: sources (and quote files) in, one quote file out.

#include <unistd.h>

#include <ostream>

#include "build.h"
#include "commands.h"
#include "file_io.h"
#include "input_file.h"

namespace qotmake {
namespace {

HeaderSettings OptionOverrides(const BuildArguments& args) {
  HeaderSettings overrides;
  const auto apply = [&](const char* key, const std::optional<std::string>& value) {
    if (value)
      ApplyHeaderValue(overrides, key, *value, SourceLocation{std::string("--") + key, 0, 0},
                       /*literal=*/true, args.translit);
  };
  apply("title", args.title);
  apply("footer", args.footer);
  apply("frame", args.frame);
  apply("text", args.text);
  return overrides;
}

}  // namespace

int RunBuild(const BuildArguments& args, std::ostream& err) {
  TextEncoding encoding;
  const int refused = ExitOf(err, ExitUsage, [&args, &encoding] {
    if (args.encoding) encoding = TextEncoding(*args.encoding);
    RefuseForeignOutputLink(args.output);
    RefuseOutputAmongInputs(args.output, args.sources);
    // A quote file's bytes would drive a terminal they were written to.
    if (args.output == StandardOutputName && ::isatty(STDOUT_FILENO) == 1) {
      throw Diagnostic(SourceLocation{"standard output"},
                       "it is a terminal, and a quote file is not text; redirect it or name a "
                       "file with -o");
    }
    return ExitDone;
  });
  if (refused != ExitDone) return refused;
  return ExitOf(err, ExitBadInput, [&args, &err, &encoding] {
    BuildRequest request;
    request.inputs = args.sources;
    request.output = args.output;
    request.options.overrides = OptionOverrides(args);
    request.options.wrap = args.wrap > 0;
    request.options.wrapWidth = args.wrap;
    request.options.translit = args.translit;
    request.options.skipBad = args.skipBad;
    request.options.unique = args.unique;
    request.options.encoding = encoding;
    for (const std::string& path : args.sources) request.expectedBytes += RegularFileSize(path);
    const BuiltFile built = BuildQuoteFile(request, err);
    if (built.failed) return ExitBadInput;
    // The header line goes first, but only the end of the build knows it.
    WriteOutputFile(args.output, {built.headerLine, built.body});
    return ExitDone;
  });
}

}  // namespace qotmake
