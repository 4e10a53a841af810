// SPDX-License-Identifier: MIT
// The run-time error line goes out through standard output character by
// character, as the operating system's own character service writes it.
#include "viewer/io_error_report.h"

#include <string_view>

#include "platform/console.h"
#include "platform/program.h"

namespace qot {
namespace {

void WriteText(std::string_view text) {
  for (char c : text) platform::WriteStdOutChar(static_cast<std::uint8_t>(c));
}

void WriteHexWord(std::uint16_t value) {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4)
    platform::WriteStdOutChar(static_cast<std::uint8_t>(Digits[(value >> shift) & 0xF]));
}

}  // namespace

void IoErrorReport(platform::DosError error, CodeLocation where) {
  WriteText("Runtime error ");
  const unsigned number = error % 1000u;
  platform::WriteStdOutChar(static_cast<std::uint8_t>('0' + number / 100));
  platform::WriteStdOutChar(static_cast<std::uint8_t>('0' + number / 10 % 10));
  platform::WriteStdOutChar(static_cast<std::uint8_t>('0' + number % 10));
  WriteText(" at ");
  WriteHexWord(where.segment);
  platform::WriteStdOutChar(':');
  WriteHexWord(where.offset);
  WriteText(".\r\n");
  platform::Terminate(static_cast<std::uint8_t>(error));
}

}  // namespace qot
