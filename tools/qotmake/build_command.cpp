#include <map>
#include <ostream>

#include "commands.h"
#include "file_io.h"
#include "quote_builder.h"

namespace qotmake {
namespace {

HeaderSettings OptionOverrides(const BuildArguments& args) {
  HeaderSettings overrides;
  const auto apply = [&overrides](const char* key, const std::optional<std::string>& value) {
    if (value)
      ApplyHeaderValue(overrides, key, *value, SourceLocation{std::string("--") + key, 0, 0},
                       /*literal=*/true);
  };
  apply("title", args.title);
  apply("footer", args.footer);
  apply("frame", args.frame);
  apply("text", args.text);
  return overrides;
}

void ReportSkipped(const BuildResult& result, const std::string& output, std::ostream& err) {
  std::map<std::string, std::size_t> byKind;
  for (const InputError& skipped : result.skipped) {
    err << skipped.Where().ToString() << ": warning: quote skipped: " << skipped.what() << '\n';
    ++byKind[skipped.Kind()];
  }
  err << output << ": " << result.quoteCount << (result.quoteCount == 1 ? " quote" : " quotes")
      << " written, " << result.skipped.size() << " skipped\n";
  for (const auto& [kind, count] : byKind) err << "  " << count << " with " << kind << '\n';
}

}  // namespace

int RunBuild(const BuildArguments& args, std::ostream& err) {
  try {
    BuildOptions options;
    options.overrides = OptionOverrides(args);
    options.wrap = args.wrap;
    options.skipBad = args.skipBad;
    std::vector<SourceFile> sources;
    for (const std::string& path : args.sources)
      sources.push_back(ParseSource(ReadWholeFile(path), path));
    const BuildResult result = BuildQuoteFile(sources, options);
    if (!result.skipped.empty()) ReportSkipped(result, args.output, err);
    if (result.quoteCount == 0) {
      throw InputError(SourceLocation{args.sources.front()}, "no quotes to write; nothing written");
    }
    WriteOutputFile(args.output, result.bytes);
    return ExitDone;
  } catch (const InputError& error) {
    err << error.Format() << '\n';
    return ExitBadInput;
  }
}

}  // namespace qotmake
