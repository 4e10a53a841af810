// SPDX-License-Identifier: MIT
// xterm mouse reports, SGR and X10 forms, to press, release, motion and wheel
// with the button and the 1-based terminal cell.
#include "platform/host/terminal_mouse_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace host {
namespace {

struct ReportCase {
  const char* name;
  std::string bytes;
  MouseDecodeStatus status;
  std::size_t length;
  MouseReport report;
};

// Test names come from the case names; a case is printed by its name too.
void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class MouseReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MouseReportTest, Decodes) {
  const ReportCase& c = GetParam();
  const MouseDecode decoded = DecodeMouseReport(c.bytes);
  EXPECT_EQ(decoded.status, c.status);
  if (c.status != MouseDecodeStatus::Decoded) return;
  EXPECT_EQ(decoded.length, c.length);
  EXPECT_EQ(decoded.report.action, c.report.action);
  EXPECT_EQ(decoded.report.button, c.report.button);
  EXPECT_EQ(decoded.report.column, c.report.column);
  EXPECT_EQ(decoded.report.row, c.report.row);
}

using A = MouseAction;
using S = MouseDecodeStatus;

const ReportCase ReportCases[] = {
    {"SgrLeftPress", "\x1b[<0;10;5M", S::Decoded, 10, {A::Press, 0, 10, 5}},
    {"SgrLeftRelease", "\x1b[<0;10;5m", S::Decoded, 10, {A::Release, 0, 10, 5}},
    {"SgrMiddlePress", "\x1b[<1;1;1M", S::Decoded, 9, {A::Press, 1, 1, 1}},
    {"SgrRightPress", "\x1b[<2;80;25M", S::Decoded, 11, {A::Press, 2, 80, 25}},
    {"SgrShiftCtrlLeftPress", "\x1b[<20;3;4M", S::Decoded, 10, {A::Press, 0, 3, 4}},
    {"SgrMotionNoButton", "\x1b[<35;120;40M", S::Decoded, 13, {A::Motion, -1, 120, 40}},
    {"SgrDragLeft", "\x1b[<32;7;8M", S::Decoded, 10, {A::Motion, 0, 7, 8}},
    {"SgrWheelUp", "\x1b[<64;7;8M", S::Decoded, 10, {A::Wheel, -1, 7, 8}},
    {"SgrWideCoordinates", "\x1b[<0;300;200M", S::Decoded, 13, {A::Press, 0, 300, 200}},
    {"SgrTrailingBytesStay", "\x1b[<0;1;2Mabc", S::Decoded, 9, {A::Press, 0, 1, 2}},
    {"X10LeftPress", "\x1b[M !!", S::Decoded, 6, {A::Press, 0, 1, 1}},
    {"X10RightPress", "\x1b[M\"*%", S::Decoded, 6, {A::Press, 2, 10, 5}},
    {"X10Release", "\x1b[M#*%", S::Decoded, 6, {A::Release, -1, 10, 5}},
    {"X10Motion", "\x1b[MC*%", S::Decoded, 6, {A::Motion, -1, 10, 5}},
    {"X10HighColumn", "\x1b[M \xff!", S::Decoded, 6, {A::Press, 0, 223, 1}},
    {"SgrCut", "\x1b[<0;10;", S::Incomplete, 0, {}},
    {"X10Cut", "\x1b[M !", S::Incomplete, 0, {}},
    {"PrefixOnly", "\x1b[", S::Incomplete, 0, {}},
    {"SgrTooManyFields", "\x1b[<0;1;2;3M", S::Malformed, 0, {}},
    {"SgrEmptyField", "\x1b[<0;;2M", S::Malformed, 0, {}},
    {"SgrLetter", "\x1b[<0;1x", S::Malformed, 0, {}},
    {"ArrowKey", "\x1b[A", S::NotMouse, 0, {}},
    {"PlainText", "abc", S::NotMouse, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Reports, MouseReportTest, ::testing::ValuesIn(ReportCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Every button byte, in both forms: bits 0-1 the button (3 none), bits 2-4
// the modifier keys (which change nothing), bit 5 motion, bit 6 the wheel and
// bit 7 the extra buttons (back, forward, ...): wheel and extra buttons are
// never a press or a release, so they never dismiss the box.
TEST(MouseReportBits, EveryButtonByteMeansWhatItsBitsSay) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(::testing::Message() << "button byte " << code);
    const int low = code & 3;
    const bool other = (code & (64 | 128)) != 0, motion = (code & 32) != 0;
    const MouseAction pressed = other    ? MouseAction::Wheel
                                : motion ? MouseAction::Motion
                                : low == 3 ? MouseAction::Release
                                           : MouseAction::Press;
    const int button = other || low == 3 ? -1 : low;
    const std::string sgr = "\x1b[<" + std::to_string(code) + ";4;2";
    const MouseDecode press = DecodeMouseReport(sgr + "M");
    ASSERT_EQ(press.status, MouseDecodeStatus::Decoded);
    EXPECT_EQ(press.report, (MouseReport{pressed, button, 4, 2}));
    const MouseDecode release = DecodeMouseReport(sgr + "m");
    ASSERT_EQ(release.status, MouseDecodeStatus::Decoded);
    EXPECT_EQ(release.report.action, other ? MouseAction::Wheel
                                     : motion ? MouseAction::Motion
                                              : MouseAction::Release);
    if (code + 32 > 255) continue;  // X10 carries the byte + 32
    const std::string x10 = {'\x1b', '[', 'M', static_cast<char>(code + 32), '$', '\"'};
    const MouseDecode old = DecodeMouseReport(x10);
    ASSERT_EQ(old.status, MouseDecodeStatus::Decoded);
    EXPECT_EQ(old.report, (MouseReport{pressed, button, 4, 2}));
  }
}

}  // namespace
}  // namespace host
