// SPDX-License-Identifier: MIT
// InertText on any bytes: what it gives is valid UTF-8 without a C0 or C1
// control, DEL or a character that reorders text, so a message can show it
// on a terminal; and it is its own result once more.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codepage/cp437.h"
#include "text/message_text.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "InertText: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string shown = qotmake::InertText(bytes);
  for (std::size_t pos = 0, length = 0; pos < shown.size(); pos += length) {
    const auto c = codepage::DecodeUtf8(std::string_view(shown).substr(pos), length);
    Require(c.has_value(), "invalid UTF-8 in the result");
    Require(*c >= 0x20 && !(*c >= 0x7F && *c < 0xA0), "a control character in the result");
    Require(*c != 0x202E && *c != 0x2028 && *c != 0x2029, "a reordering character in the result");
  }
  Require(qotmake::InertText(shown) == shown, "not its own result");
  return 0;
}
