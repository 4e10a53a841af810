// SPDX-License-Identifier: MIT
// Display detection, cell addressing and attribute composition.
#include "screen/display.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "sim_screen.h"

namespace qot {
namespace {

using sim::AdapterAnswer;
using testing::SimScreen;

// Runs display detection against a simulated video BIOS and checks the address and attribute
// arithmetic by value. A detection case sets the mode and the adapter's answer, calls
// DetectDisplay, then compares the global screen state and the BIOS calls, which are recorded as
// events and turned into Request values. Those globals and the event log are shared, so the log is
// cleared just before detection. CellOffset and MakeAttribute are tested from their arguments
// alone.
struct Request {
  std::uint16_t ax, bx, cx;
  bool operator==(const Request&) const = default;
};

// Keeps the order of the calls, so comparing the result checks the sequence as well as the
// contents.
std::vector<Request> VideoRequests() {
  std::vector<Request> out;
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::VideoBios))
    out.push_back({static_cast<std::uint16_t>(e.a), static_cast<std::uint16_t>(e.b),
                   static_cast<std::uint16_t>(e.c)});
  return out;
}

// The values are AX, BX and CX, with the function number in the high byte of AX. Registers set to
// 0 here are compared too.
constexpr Request ModeRequest{0x0F00, 0, 0};
constexpr Request StateSizeRequest{0x1C00, 0, 0x0007};
constexpr Request AlternateSelectRequest{0x1200, 0x0032, 0};
// This call returns its answer in CX, so loading 0xFFFF first lets a changed CX tell an answer
// from silence.
constexpr Request AdapterInfoRequest{0x1200, 0x0010, 0xFFFF};

struct DetectionCase {
  const char* name;
  std::uint8_t mode;
  AdapterAnswer answer;
  std::uint16_t segment;
  bool colour, snow;
  // The complete list in order: one query too many fails a case just as a missing one does.
  std::vector<Request> requests;
};

// Test names come from the case names; a case is printed by its name too.
void PrintTo(const DetectionCase& c, std::ostream* out) { *out << c.name; }

class DisplayDetection : public SimScreen, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(DisplayDetection, SettlesBufferColourAndWaitFromModeAndAdapter) {
  const DetectionCase& c = GetParam();
  sim::SetVideoMode(c.mode);
  sim::SetAdapterAnswer(c.answer);
  // Comes after the setup so that the recorded requests are those of DetectDisplay.
  sim::ClearEvents();

  DetectDisplay();

  // The outer parentheses are needed: the preprocessor would take the comma inside the braces as a
  // separator between macro arguments.
  EXPECT_EQ(ScreenBase, (platform::ScreenAddress{c.segment, 0}));
  EXPECT_EQ(ActiveScreen, ScreenBase);
  EXPECT_EQ(ColourDisplay, c.colour);
  EXPECT_EQ(SnowCheck, c.snow);
  EXPECT_EQ(VideoRequests(), c.requests);
}

// Mode 7 settles everything with one request. In the colour modes the three adapter queries follow
// in turn until one is answered; if none is, all four requests appear and SnowCheck is set.
INSTANTIATE_TEST_SUITE_P(
    ModesAndAdapters, DisplayDetection,
    ::testing::Values(
        DetectionCase{
            "Mono_AsksOnlyTheMode", 7, AdapterAnswer::First, 0xB000, false, false, {ModeRequest}},
        DetectionCase{"Colour_NoAnswer_NeedsWait",
                      3,
                      AdapterAnswer::None,
                      0xB800,
                      true,
                      true,
                      {ModeRequest, StateSizeRequest, AlternateSelectRequest, AdapterInfoRequest}},
        DetectionCase{"Colour_Vga_StopsAtFirst",
                      3,
                      AdapterAnswer::First,
                      0xB800,
                      true,
                      false,
                      {ModeRequest, StateSizeRequest}},
        DetectionCase{"Colour_SecondAnswers",
                      3,
                      AdapterAnswer::Second,
                      0xB800,
                      true,
                      false,
                      {ModeRequest, StateSizeRequest, AlternateSelectRequest}},
        DetectionCase{"Colour_Ega_ThirdChangesCx",
                      3,
                      AdapterAnswer::Third,
                      0xB800,
                      true,
                      false,
                      {ModeRequest, StateSizeRequest, AlternateSelectRequest, AdapterInfoRequest}},
        DetectionCase{"FortyColumnMode_IsColourToo",
                      1,
                      AdapterAnswer::None,
                      0xB800,
                      true,
                      true,
                      {ModeRequest, StateSizeRequest, AlternateSelectRequest, AdapterInfoRequest}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimScreen, DetectionAfterAnActiveScreenChangeResetsItToTheBase) {
  // Segment and offset both differ from the expected base, so resetting just one of them would
  // fail.
  ActiveScreen = {0x1234, 0x10};
  Detect(7, AdapterAnswer::None);
  EXPECT_EQ(ActiveScreen, (platform::ScreenAddress{0xB000, 0}));
}

struct OffsetCase {
  std::uint8_t width, column, row;
  std::uint16_t base, offset;
};

TEST(CellOffset, AddsTheCellsByteOffsetToTheBufferOffsetOnly) {
  // The offset is ((row - 1) * width + column - 1) * 2 plus the base, kept to 16 bits. Column 41
  // of row 13 gives (12 * 80 + 40) * 2 = 2000, and row 0 gives -160, which is 0xFF60.
  const OffsetCase cases[] = {
      {80, 1, 1, 0, 0},
      {80, 80, 1, 0, 158},
      {80, 1, 2, 0, 160},
      {80, 41, 13, 0, 2000},
      {80, 80, 25, 0, 3998},
      {40, 1, 2, 0, 80},
      {80, 1, 1, 0x0100, 0x0100},
      // 16-bit wrap-around: column 0 is one cell before the buffer, and an
      // offset near the top of the segment runs over to its start.
      {80, 0, 1, 0, 0xFFFE},
      {80, 2, 1, 0xFFFE, 0x0000},
      {80, 1, 0, 0, 0xFF60},
      {255, 255, 255, 0, static_cast<std::uint16_t>((254 * 255 + 254) * 2)},
  };
  for (const OffsetCase& c : cases) {
    const platform::ScreenAddress at = CellOffset(c.width, c.column, c.row, {0xB800, c.base});
    EXPECT_EQ(at.segment, 0xB800);
    // The unary plus promotes the 8-bit values to int, so they print as numbers and not as
    // characters.
    EXPECT_EQ(at.offset, c.offset) << "width " << +c.width << " column " << +c.column << " row "
                                   << +c.row << " base " << c.base;
  }
}

TEST(MakeAttribute, ComposesBackgroundTimes16OrForegroundWithoutMasking) {
  struct Case {
    std::uint8_t fore, back, attribute;
  };
  // The halves are joined with OR, not added: 20 on 1 is 0x14 | 0x10 = 0x14, where a sum would
  // give 0x24. Background 17 times 16 is 0x110, and the 8-bit result keeps 0x10.
  const Case cases[] = {
      {14, 1, 0x1E},    {15, 7, 0x7F},
      {0, 7, 0x70},                     // the usual colours
      {4, 8, 0x84},     {14, 9, 0x9E},  // a bright background sets bit 7
      {3, 17, 0x13},                    // only the background's low four bits count
      {20, 1, 0x14},    {31, 2, 0x3F},
      {16, 0, 0x10},  // a big foreground spills into the background
      {255, 255, 0xFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeAttribute(c.fore, c.back), c.attribute) << +c.fore << " on " << +c.back;
}

}  // namespace
}  // namespace qot
