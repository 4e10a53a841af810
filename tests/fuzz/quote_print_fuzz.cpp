// SPDX-License-Identifier: MIT
// The printing path (`qotview --print`, `qotmake show`) on any bytes as a
// quote file: the first byte sets the colour (bit 0) and, with the second and
// third, the width (1..300); the fourth is the day the quote is picked for, so
// a run is repeatable; the rest is the file. What is printed must be inert
// text that fits: valid UTF-8, no control byte but the line ends and the
// colour sequences the printer writes itself (ESC [ digits and ; m), and no
// line wider than asked once those are taken out.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "codepage/cp437.h"
#include "print/quote_printer.h"

namespace {

void Require(bool holds, const char* what, const std::string& text) {
  if (holds) return;
  std::fprintf(stderr, "printed quote: %s\n%s\n", what, text.c_str());
  std::abort();
}

// The quote file's path: one file in a directory of this process's own.
const std::string& FilePath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/qot_print_fuzz_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    return std::string(pattern) + "/fuzz.qot";
  }();
  static const bool removedAtExit = std::atexit([] {
    ::unlink(path.c_str());
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
  }) == 0;
  (void)removedAtExit;
  return path;
}

// The length of the colour sequence the printer writes at the start of
// `text`, or 0 when `text` does not start with one.
std::size_t SgrLength(std::string_view text) {
  if (!text.starts_with("\x1b[")) return 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    if (text[i] == 'm') return i + 1;
    if ((text[i] < '0' || text[i] > '9') && text[i] != ';') return 0;
  }
  return 0;
}

// Checks the printed `text`: every line's characters, and its columns
// against `width`.
void CheckPrinted(const std::string& text, std::size_t width, bool colour) {
  Require(text.empty() || text.back() == '\n', "the text does not end with a line end", text);
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = std::string_view(text).substr(at);
    if (const std::size_t sgr = SgrLength(rest)) {
      Require(colour, "a colour sequence without colours", text);
      at += sgr;
      continue;
    }
    if (rest.front() == '\n') {
      columns = 0;
      ++at;
      continue;
    }
    std::size_t length = 1;
    const auto c = codepage::DecodeUtf8(rest, length);
    Require(c.has_value(), "invalid UTF-8", text);
    Require(*c >= 0x20 && !(*c >= 0x7F && *c < 0xA0), "a control character", text);
    Require(++columns <= width, "a line wider than asked", text);
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const bool colour = (data[0] & 1) != 0;
  const std::size_t width = 1 + ((data[0] >> 1) | (data[1] << 7) | (data[2] << 15)) % 300;
  {
    std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data + 4), static_cast<std::streamsize>(size - 4));
  }
  qotprint::PrintRequest request;
  request.names = {FilePath()};
  request.filesByName = true;
  request.day = data[3];
  request.width = width;
  // A pipe in a UTF-8 locale, with the 16 ANSI colours or none.
  request.terminal = host::PrintingTerminal(
      colour ? host::ColourWhen::Always : host::ColourWhen::Never, false, host::TerminalTraits{});
  const qotprint::PrintResult result = qotprint::PrintQuote(request);
  if (result.failure == qotprint::PrintFailure::None) CheckPrinted(result.text, width, colour);
  return 0;
}
