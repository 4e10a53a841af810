// qotmake's source reader and build with the input as a source file, once
// as given and once with --wrap --translit --skip-bad. Every file a build
// makes checks clean, and building its dump gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "build_log.h"
#include "checker.h"
#include "dumper.h"
#include "line_reader.h"
#include "quote_builder.h"
#include "source_file.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "qotmake build: %s\n", what);
  std::abort();
}

// The file a build of `source` makes, or "" when the build fails or has no quote.
std::string Build(std::string_view source, const qotmake::BuildOptions& options) {
  std::ostringstream messages;
  qotmake::BuildLog log(messages, options.skipBad);
  qotmake::QuoteFileBuilder builder(options, log);
  try {
    qotmake::StringSource bytes(source);
    qotmake::SourceReader reader(bytes, "fuzz.txt", options.translit);
    builder.AddSource(reader);
  } catch (const qotmake::InputError&) {
    Require(false, "a string source threw");
  }
  if (log.Failed() || builder.QuoteCount() == 0) return "";
  return builder.Finish();
}

void CheckBuilt(const std::string& file) {
  if (file.empty()) return;
  Require(qotmake::CheckQuoteFile(file).empty(), "check finds problems in a file build made");
  const std::string dump = qotmake::DumpQuoteFile(file, "fuzz.qot");
  Require(Build(dump, {}) == file, "building the dump does not give the file back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  CheckBuilt(Build(source, {}));
  qotmake::BuildOptions lenient;
  lenient.wrap = true;
  lenient.translit = true;
  lenient.skipBad = true;
  lenient.unique = true;
  // The width comes from the input, so narrow refills are tried too.
  lenient.wrapWidth = size == 0 ? 70 : 1 + data[0] % 70;
  CheckBuilt(Build(source, lenient));
  return 0;
}
