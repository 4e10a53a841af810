// qotmake's check, dump and list on any bytes as a quote file. None may
// crash or reach undefined behaviour; a file with the signature always
// dumps. Where the dump builds, the file built is build's own output, so it
// dumps and builds back to the same bytes; and when check called the input
// clean, it calls the rebuilt file clean too.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "checker.h"
#include "dumper.h"
#include "input_error.h"
#include "quote_builder.h"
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
  try {
    const qotmake::BuildResult built =
        qotmake::BuildQuoteFile({qotmake::ParseSource(source, "fuzz.txt")}, {});
    return built.quoteCount == 0 ? std::string() : built.bytes;
  } catch (const qotmake::InputError&) {
    return {};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto findings = qotmake::CheckQuoteFile(bytes, "fuzz.qot");
  for (const qotmake::Finding& finding : findings) qotmake::FormatFinding("fuzz.qot", finding);

  if (!qotmake::HasQuoteSignature(bytes)) {
    Require(findings.size() == 1, "a file without the signature gives more than one finding");
    try {
      qotmake::DumpQuoteFile(bytes, "fuzz.qot");
      Require(false, "a file without the signature dumps");
    } catch (const qotmake::InputError&) {
    }
    return 0;
  }

  // What list prints.
  const qotmake::FileText text = qotmake::ReadFileLines(bytes);
  const qotmake::FileHeader header = qotmake::ParseHeaderLine(text.lines.front().text);
  for (const auto& quote : qotmake::ShownQuotes(text, header)) qotmake::ShownText(quote);

  std::string source;
  try {
    source = qotmake::DumpQuoteFile(bytes, "fuzz.qot");
  } catch (const qotmake::InputError&) {
    Require(false, "a file with the signature does not dump");
  }
  const std::string rebuilt = BuildOf(source);
  if (rebuilt.empty()) return 0;
  Require(BuildOf(qotmake::DumpQuoteFile(rebuilt, "fuzz.qot")) == rebuilt,
          "a file build made does not dump and build back to the same bytes");
  if (findings.empty()) {
    Require(qotmake::CheckQuoteFile(rebuilt, "fuzz.qot").empty(),
            "check calls the input clean but not the file its dump builds");
  }
  return 0;
}
