// SPDX-License-Identifier: MIT
#include "platform/host/terminal_mouse_report.h"

namespace host {
namespace {

// The button byte's meaning, shared by both forms: bits 0-1 the button (3 =
// none or released), bit 5 motion, bit 6 wheel, bit 7 the extra buttons.
MouseReport FromButtonCode(int code, int column, int row, bool sgrRelease) {
  MouseReport report;
  report.column = column;
  report.row = row;
  const int low = code & 3;
  // Tested before motion, so 96 (64 + 32) is still a wheel report. The button stays -1 and the low
  // bits, which tell wheel directions apart, are dropped.
  if (code & (64 | 128)) {
    report.action = MouseAction::Wheel;
  } else if (code & 32) {
    report.action = MouseAction::Motion;
    // 32 is a drag with button 0, while 35 (32 + 3) is movement with no button held.
    report.button = low == 3 ? -1 : low;
  } else if (sgrRelease) {
    report.action = MouseAction::Release;
    report.button = low;
  } else if (low == 3) {
    report.action = MouseAction::Release;  // X10 does not say which button
  } else {
    report.action = MouseAction::Press;
    report.button = low;
  }
  return report;
}

MouseDecode DecodeX10(std::string_view bytes) {
  constexpr std::size_t Length = 6;
  if (bytes.size() < Length) return {MouseDecodeStatus::Incomplete, 0, {}};
  const auto value = [&](std::size_t i) {
    // The unsigned cast keeps bytes above 127 positive where char is signed: byte 232 gives column
    // 200.
    return static_cast<int>(static_cast<std::uint8_t>(bytes[i])) - 32;
  };
  return {MouseDecodeStatus::Decoded, Length, FromButtonCode(value(3), value(4), value(5), false)};
}

MouseDecode DecodeSgr(std::string_view bytes) {
  int values[3] = {0, 0, 0};
  int field = 0;
  bool digitSeen = false;
  for (std::size_t i = 3; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      // Further digits are consumed but ignored once the value reaches 100000, so it peaks at
      // 999999 and a long run cannot overflow the int.
      if (values[field] < 100000) values[field] = values[field] * 10 + (c - '0');
      digitSeen = true;
    } else if (c == ';' && field < 2 && digitSeen) {
      ++field;
      digitSeen = false;
    } else if ((c == 'M' || c == 'm') && field == 2 && digitSeen) {
      // The length counts the prefix and the final letter: ESC [ < 0 ; 10 ; 5 M ends at i = 9 and
      // takes 10 bytes.
      return {MouseDecodeStatus::Decoded, i + 1,
              FromButtonCode(values[0], values[1], values[2], c == 'm')};
    } else {
      return {MouseDecodeStatus::Malformed, 0, {}};
    }
  }
  // No state is kept, so the next call must pass the report again from its ESC.
  return {MouseDecodeStatus::Incomplete, 0, {}};
}

}  // namespace

MouseDecode DecodeMouseReport(std::string_view bytes) {
  constexpr std::string_view X10 = "\x1b[M", Sgr = "\x1b[<";
  const std::string_view head = bytes.substr(0, 3);
  if (head.size() < 3) {
    // Empty input and a lone ESC both count as Incomplete.
    const bool prefix = X10.substr(0, head.size()) == head;  // also a prefix of Sgr
    return {prefix ? MouseDecodeStatus::Incomplete : MouseDecodeStatus::NotMouse, 0, {}};
  }
  if (head == X10) return DecodeX10(bytes);
  if (head == Sgr) return DecodeSgr(bytes);
  return {MouseDecodeStatus::NotMouse, 0, {}};
}

}  // namespace host
