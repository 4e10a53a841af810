// SPDX-License-Identifier: MIT
// qotmake's check, dump and list on any bytes as a quote file. None may
// crash or reach undefined behaviour; a file with the signature always
// dumps. Where the dump builds, the file built is build's own output, so it
// dumps and builds back to the same bytes, and merging it alone gives those
// bytes too; and when check called the input clean, it calls the rebuilt
// file clean too.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "build.h"
#include "checker.h"
#include "text/diagnostic.h"
#include "dumper.h"
#include "quote_file_reader.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "qotmake check/dump: %s\n", what);
  std::abort();
}

// The file built from `source`; empty when the build refuses it or keeps no
// quote (such a file is never written).
std::string BuildOf(const std::string& source) {
  qotmake::BuildRequest request;
  request.inputs = {"fuzz.txt"};
  request.output = "fuzz.qot";
  request.open = [&source](const std::string& name) {
    return qotmake::Input{name, std::make_unique<qotmake::StringSource>(source)};
  };
  std::ostringstream messages;
  const qotmake::BuiltFile built = qotmake::BuildQuoteFile(request, messages);
  return built.failed ? std::string() : built.headerLine + built.body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  qotmake::QuoteFile file;
  try {
    file = qotmake::ReadQuoteFile(bytes, "fuzz.qot");
  } catch (const qotmake::Diagnostic&) {
    Require(!qotmake::HasQuoteSignature(bytes), "a file with the signature is refused");
    return 0;
  }
  Require(qotmake::HasQuoteSignature(bytes), "a file without the signature is read");
  const auto findings = qotmake::CheckQuoteFile(file);
  for (const qotmake::Finding& finding : findings) qotmake::FormatFinding("fuzz.qot", finding);

  // What list prints.
  for (const auto& quote : qotmake::ShownQuotes(file)) qotmake::ShownText(quote.lines);

  const std::string source = qotmake::DumpQuoteFile(file);
  const std::string rebuilt = BuildOf(source);
  if (rebuilt.empty()) return 0;
  const qotmake::QuoteFile built = qotmake::ReadQuoteFile(rebuilt, "fuzz.qot");
  Require(BuildOf(qotmake::DumpQuoteFile(built)) == rebuilt,
          "a file build made does not dump and build back to the same bytes");
  // Merged as it is, it builds the same file as its dump does.
  Require(BuildOf(rebuilt) == rebuilt, "a file build made does not merge back to the same bytes");
  if (findings.empty()) {
    Require(qotmake::CheckQuoteFile(built).empty(),
            "check calls the input clean but not the file its dump builds");
  }
  return 0;
}
