// SPDX-License-Identifier: MIT
// qotmake's build with the input as its one input (a source, a quote file to
// merge, or binary data it refuses), once
// as given and once with --wrap --translit --skip-bad. Every file a build
// makes checks clean, and building its dump gives the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "build.h"
#include "checker.h"
#include "dumper.h"
#include "line_reader.h"
#include "quote_file_reader.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "qotmake build: %s\n", what);
  std::abort();
}

// The file a build of `source` makes, or "" when the build fails or has no quote.
std::string Build(std::string_view source, const qotmake::BuildOptions& options) {
  qotmake::BuildRequest request;
  request.inputs = {"fuzz.txt"};
  request.output = "fuzz.qot";
  request.options = options;
  request.open = [source](const std::string& name) {
    return qotmake::Input{name, std::make_unique<qotmake::StringSource>(source)};
  };
  std::ostringstream messages;
  const qotmake::BuiltFile built = qotmake::BuildQuoteFile(request, messages);
  return built.failed ? "" : built.headerLine + built.body;
}

void CheckBuilt(const std::string& file) {
  if (file.empty()) return;
  const qotmake::QuoteFile read = qotmake::ReadQuoteFile(file, "fuzz.qot");
  Require(qotmake::CheckQuoteFile(read).empty(), "check finds problems in a file build made");
  const std::string dump = qotmake::DumpQuoteFile(read);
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
