// SPDX-License-Identifier: MIT
#include "build.h"

#include <ostream>

#include "build_input.h"
#include "build_log.h"
#include "build_warnings.h"
#include "file_io.h"
#include "input_file.h"
#include "quote_file_reader.h"
#include "source_file.h"

namespace qotmake {
namespace {

void AddInput(const BuildRequest& request, const std::string& argument, QuoteFileBuilder& builder,
              BuildLog& log) {
  const Input input = request.open(argument);
  PeekedSource peeked(*input.bytes);
  const InputKind kind = KindOf(peeked.Head());
  if (const char* refusal = RefusalOf(kind)) {
    if (log.SkipBad()) {
      log.Warning(Diagnostic(SourceLocation{input.name}, std::string("skipped: ") + refusal));
    } else {
      log.Error(Diagnostic(SourceLocation{input.name}, refusal));
    }
    return;
  }
  if (kind == InputKind::QuoteFile) {
    builder.AddQuoteFile(ReadQuoteFile(peeked, input.name));
    return;
  }
  SourceReader reader(peeked, input.name, request.options.translit);
  builder.AddSource(reader);
}

}  // namespace

Input OpenInputFile(const std::string& path) {
  auto file = std::make_unique<InputFile>(path);
  std::string name = file->Name();
  return {std::move(name), std::move(file)};
}

BuiltFile BuildQuoteFile(const BuildRequest& request, std::ostream& messages) {
  BuildLog log(messages, request.options.skipBad);
  QuoteFileBuilder builder(request.options, log);
  builder.ExpectSources(request.expectedBytes);
  for (const std::string& argument : request.inputs) {
    try {
      AddInput(request, argument, builder, log);
    } catch (const Diagnostic& error) {
      log.Error(error);  // an input that cannot be read; the others are still read
    }
  }
  for (const Diagnostic& warning : ColourWarnings(builder.Header())) log.Warning(warning);
  const bool toStandardOutput = request.output == StandardOutputName;
  if (!toStandardOutput) {
    if (const auto warning = OutputNameWarning(request.output)) log.Warning(*warning);
  }
  const std::string output = toStandardOutput ? "standard output" : request.output;
  log.Summary(output, builder.QuoteCount());
  BuiltFile built;
  built.quoteCount = builder.QuoteCount();
  built.failed = log.Failed();
  if (!built.failed && built.quoteCount == 0) {
    const std::string first = request.inputs.empty() ? output : request.inputs.front();
    log.Error(Diagnostic(SourceLocation{first}, "no quotes to write; nothing written"));
    log.Flush();
    built.failed = true;
  }
  built.headerLine = builder.HeaderLine();
  built.body = builder.TakeBody();
  return built;
}

}  // namespace qotmake
