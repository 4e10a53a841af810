// SPDX-License-Identifier: MIT
#include "build.h"

#include <optional>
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

// Sorts one input by its first bytes, then refuses it, merges it or parses it as a source. A
// refusal is logged here and returns normally; a Diagnostic thrown while opening or reading passes
// up to BuildQuoteFile, which logs it and goes on to the next input.
void AddInput(const BuildRequest& request, const std::string& argument, QuoteFileBuilder& builder,
              BuildLog& log) {
  const Input input = request.open(argument);
  // Peeking takes the head off the input, so every later read must go through `peeked` or those
  // bytes are lost.
  PeekedSource peeked(*input.bytes);
  InputKind kind = KindOf(peeked.Head());
  // A source in another character set is read as UTF-8 from here on; one in
  // UTF-16 is told from binary data by what it decodes to.
  const std::unique_ptr<ByteSource> decoded =
      kind == InputKind::QuoteFile ? nullptr : request.options.encoding.Decoding(peeked);
  std::optional<PeekedSource> decodedHead;
  // Only input with a NUL byte gets a second look: "A" in UTF-16 is the bytes 41h and 00h, Binary
  // when raw but Source once decoded.
  if (kind == InputKind::Binary && decoded) {
    decodedHead.emplace(*decoded);
    kind = KindOf(decodedHead->Head());
  }
  if (const char* refusal = RefusalOf(kind)) {
    // A warning leaves the error count alone, so the build can still succeed on the other inputs.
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
  // Take the outermost layer: once `decodedHead` exists it holds bytes already drawn from
  // `decoded`.
  ByteSource& text = decodedHead ? *decodedHead : decoded ? *decoded : peeked;
  EndMarkTrimmed trimmed(text);
  SourceReader reader(trimmed, input.name, request.options.translit);
  builder.AddSource(reader);
}

}  // namespace

Input OpenInputFile(const std::string& path) {
  auto file = std::make_unique<InputFile>(path);
  // The name is copied out before `file` is moved into the result.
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
  // Checked after the loop, when the header has settings from all the inputs.
  for (const Diagnostic& warning : ColourWarnings(builder.Header())) log.Warning(warning);
  for (const Diagnostic& warning : BrightBackgroundWarnings(builder.Header())) log.Warning(warning);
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
    // Summary has already flushed, and this error came after it.
    log.Flush();
    built.failed = true;
  }
  built.headerLine = builder.HeaderLine();
  built.body = builder.TakeBody();
  return built;
}

}  // namespace qotmake
