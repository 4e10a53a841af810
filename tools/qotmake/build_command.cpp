// build: sources (and quote files) in, one quote file out.

#include <ostream>

#include "build_log.h"
#include "build_warnings.h"
#include "commands.h"
#include "dumper.h"
#include "file_io.h"
#include "input_file.h"
#include "quote_builder.h"
#include "quote_file_reader.h"

namespace qotmake {
namespace {

// A quote file input is read whole: the format holds at most 65,535 lines
// of 255 bytes, so anything much larger is not one a build could have made.
constexpr std::size_t MaxQuoteFileBytes = std::size_t{32} << 20;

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

// Reads ahead of a source's first bytes to tell a quote file by its signature.
class PeekedSource : public ByteSource {
 public:
  explicit PeekedSource(ByteSource& source) : source_(source) {
    head_.resize(8);
    std::size_t got = 0;
    while (got < head_.size()) {
      const std::size_t n = source_.Read(head_.data() + got, head_.size() - got);
      if (n == 0) break;
      got += n;
    }
    head_.resize(got);
  }
  const std::string& Head() const { return head_; }
  std::size_t Read(char* buffer, std::size_t size) override {
    if (given_ < head_.size()) {
      const std::size_t n = std::min(size, head_.size() - given_);
      head_.copy(buffer, n, given_);
      given_ += n;
      return n;
    }
    return source_.Read(buffer, size);
  }

 private:
  ByteSource& source_;
  std::string head_;
  std::size_t given_ = 0;
};

// A quote file's quotes as the viewer shows them, through its source form.
std::string QuoteFileAsSource(ByteSource& bytes, const std::string& name) {
  std::string data;
  char block[1 << 16];
  for (std::size_t n; (n = bytes.Read(block, sizeof block)) > 0;) {
    data.append(block, n);
    if (data.size() > MaxQuoteFileBytes) {
      throw InputError(SourceLocation{name}, "this quote file is over " +
                                                 std::to_string(MaxQuoteFileBytes >> 20) +
                                                 " MB, more than the format holds; not read");
    }
  }
  return DumpQuoteFile(data, name);
}

void AddInput(const std::string& path, const BuildOptions& options, QuoteFileBuilder& builder) {
  InputFile file(path);
  PeekedSource peeked(file);
  if (HasQuoteSignature(peeked.Head())) {
    const std::string text = QuoteFileAsSource(peeked, file.Name());
    StringSource bytes(text);
    SourceReader reader(bytes, file.Name(), options.translit);
    builder.AddSource(reader);
    return;
  }
  SourceReader reader(peeked, file.Name(), options.translit);
  builder.AddSource(reader);
}

}  // namespace

int RunBuild(const BuildArguments& args, std::ostream& err) {
  BuildLog log(err, args.skipBad);
  try {
    BuildOptions options;
    options.overrides = OptionOverrides(args);
    options.wrap = args.wrap > 0;
    options.wrapWidth = args.wrap;
    options.translit = args.translit;
    options.skipBad = args.skipBad;
    options.unique = args.unique;
    QuoteFileBuilder builder(options, log);
    std::size_t sourceBytes = 0;
    for (const std::string& path : args.sources) sourceBytes += RegularFileSize(path);
    builder.ExpectSources(sourceBytes);
    for (const std::string& path : args.sources) {
      try {
        AddInput(path, options, builder);
      } catch (const InputError& error) {
        log.Error(error);  // an input that cannot be read; the others are still read
      }
    }
    for (const InputError& warning : ColourWarnings(builder.Header())) log.Warning(warning);
    if (const auto warning = OutputNameWarning(args.output)) log.Warning(*warning);
    log.Summary(args.output, builder.QuoteCount());
    if (log.Failed()) return ExitBadInput;
    if (builder.QuoteCount() == 0) {
      throw InputError(SourceLocation{args.sources.front()}, "no quotes to write; nothing written");
    }
    // The header line goes first, but only the end of the build knows it.
    WriteOutputFile(args.output, {builder.HeaderLine(), builder.Body()});
    return ExitDone;
  } catch (const InputError& error) {
    log.Flush();
    err << error.Format() << '\n';
    return ExitBadInput;
  }
}

}  // namespace qotmake
