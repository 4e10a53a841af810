// SPDX-License-Identifier: MIT
#include "viewer/quote_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/display.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "viewer_fixture.h"
#include "windows/window_stack.h"

namespace {

using viewer_test::HeaderLine;
using viewer_test::QuoteFileText;
using viewer_test::RunViewerWith;
using viewer_test::StoredQuote;

// Checks the quote box on simulated video memory, cell by cell and over whole viewer runs. The
// drawing tests fill the header and line globals by hand, lay the box out and then call
// DrawQuoteBox, so no file or key takes part. The other tests put a quote file on the simulated
// disk, run the viewer to its exit and look at the screen, the cursor and the recorded events
// afterwards. The layout must follow the filling of the globals, because it measures the title,
// the footer and the lines.
class QuoteBox : public viewer_test::SimTest {
 protected:
  // Lays out a quote with a Title of 7 over lines of 3 and 5 characters:
  // the box runs from column 35 to 45 and row 11 to 16.
  static void LayOutSevenCharacterTitle(const char* footer) {
    qot::DetectDisplay();
    qot::StartWindowStack();
    qot::QuoteHeader = {};
    qot::QuoteHeader.FrameFore = 15;
    qot::QuoteHeader.FrameBack = 1;
    qot::QuoteHeader.TextFore = 14;
    qot::QuoteHeader.TextBack = 4;
    qot::QuoteHeader.Title = std::string_view("Seven77");
    // An empty footer leaves the bottom border unbroken; the layout takes its length into account
    // as well.
    qot::QuoteHeader.Footer = std::string_view(footer);
    qot::LineCount = 2;
    qot::QuoteLines[0] = std::string_view("abc");
    qot::QuoteLines[1] = std::string_view("defgh");
    qot::LayoutQuoteBox();
  }
  // Rows `top`..`bottom` (1-based), columns `left`..`right`, as rendered text.
  static std::vector<std::string> Rows(int left, int top, int right, int bottom) {
    // RenderScreen gives 80 characters and a line end for a row, hence the step of 81. Column 35
    // of row 11 is at 10 * 81 + 34 = 844.
    const std::string screen = sim::RenderScreen();
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row)
      rows.push_back(screen.substr(static_cast<std::size_t>((row - 1) * 81 + left - 1),
                                   static_cast<std::size_t>(right - left + 1)));
    return rows;
  }
  static std::string AttributeRow(int left, int row, int right) {
    // Two hex digits for a cell and one line end make a row 161 characters long, so column 35 of
    // row 11 starts at 10 * 161 + 68 = 1678.
    const std::string attributes = sim::RenderAttributes();
    return attributes.substr(static_cast<std::size_t>((row - 1) * 161 + (left - 1) * 2),
                             static_cast<std::size_t>((right - left + 1) * 2));
  }
  static std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  }
};

TEST_F(QuoteBox, DrawsTitleFrameFillAndLines) {
  LayOutSevenCharacterTitle("");
  qot::DrawQuoteBox();
  EXPECT_EQ(Rows(34, 10, 46, 17), (std::vector<std::string>{
                                      ".............",
                                      ".+ Seven77 +.",
                                      ".|         |.",
                                      ".|  abc    |.",
                                      ".|  defgh  |.",
                                      ".|         |.",
                                      ".+=========+.",  // no footer: unbroken
                                      ".............",
                                  }));
  // Background 1 and foreground 15 combine to 1 * 16 + 15 = 1Fh; the title has the frame's colours
  // too.
  EXPECT_EQ(AttributeRow(35, 11, 45), Repeat("1F", 11));
  // Row 13 holds "abc". The 9 cells between the borders are all 4Eh (background 4, foreground 14),
  // blanks included.
  EXPECT_EQ(AttributeRow(35, 13, 45), "1F" + Repeat("4E", 9) + "1F");
  EXPECT_EQ(AttributeRow(35, 16, 45), Repeat("1F", 11));
  // The rendered text shows the corner as a plain "+", so the stored byte is read as well. A cell
  // takes two bytes, character first: (10 * 80 + 34) * 2 = 1668.
  EXPECT_EQ(sim::PeekVideo(0xB800, (10 * 80 + 34) * 2), 0xC9);  // the corner at (35, 11)
  EXPECT_EQ(sim::PeekVideo(0xB800, (10 * 80 + 35) * 2), ' ');
  EXPECT_EQ(qot::WindowDepth, 1);
  // Bit 5 of the cursor's start line turns the cursor off.
  EXPECT_EQ(sim::GetBiosCursor().ch, 0x20) << "cursor hidden";
}

TEST_F(QuoteBox, SetsTheFooterIntoTheBottomBorder) {
  LayOutSevenCharacterTitle("F");
  qot::DrawQuoteBox();
  // Of the 9 cells inside the border " F " takes 3, which leaves 3 on either side.
  EXPECT_EQ(Rows(35, 16, 45, 16), std::vector<std::string>{"+=== F ===+"});
}

TEST_F(QuoteBox, GivesTheScreenAndCursorBackAfterTheKey) {
  // A pattern instead of a blank screen, so that a cell not put back shows up in the comparison.
  sim::FillScreenPattern(0xB800, 7);
  sim::SetBiosCursor({4, 9, 0x0B, 0x0C});
  const std::vector<std::uint8_t> before = sim::ScreenBytes();
  sim::AddFile("BOX.QOT",
               QuoteFileText(HeaderLine("1", "Seven77", "Foot"), {StoredQuote({"abc", "defgh"})}));
  EXPECT_EQ(RunViewerWith("/ZQ box"), 0);
  EXPECT_EQ(sim::KeysScripted(), 0u);
  EXPECT_EQ(sim::ScreenBytes(), before);
  EXPECT_EQ(sim::GetBiosCursor(), (sim::BiosCursor{4, 9, 6, 7}));
  EXPECT_EQ(qot::WindowDepth, 0);
  EXPECT_EQ(sim::BlocksHeld(), 0u);
  // The shape requests: hidden before anything is drawn, the default at the end.
  std::vector<std::uint32_t> shapes;
  bool drawnBeforeHidden = false;
  for (const sim::Event& e : sim::Events()) {
    // Function 01h of the video BIOS sets the cursor shape; its CX value is recorded in c.
    if (e.kind == sim::EventKind::VideoBios && (e.a >> 8) == 0x01) shapes.push_back(e.c);
    if (e.kind == sim::EventKind::ScreenStore && shapes.empty()) drawnBeforeHidden = true;
  }
  // Stops the test here when the list is empty, since front() and back() need an element.
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes.front(), 0x2000u);
  EXPECT_EQ(shapes.back(), 0x0607u);
  EXPECT_FALSE(drawnBeforeHidden);
}

TEST_F(QuoteBox, MouseMovementLeavesItStandingAndAClickClosesIt) {
  sim::AddFile("BOX.QOT", QuoteFileText(HeaderLine("1"), {StoredQuote({"abc"})}));
  sim::InstallMouseDriver();
  // Three readings without a button, then one with the button down at the same place as the third.
  sim::QueueMouseReadings({{320, 100, 0}, {600, 180, 0}, {8, 8, 0}, {8, 8, 1}});
  sim::SetArgumentText("/ZQ box");
  // Stays -1 if RunViewer returns without throwing ProgramExit, and the check for 0 then fails.
  int code = -1;
  try {
    qot::RunViewer();
  } catch (const sim::ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0);
  std::size_t readings = 0;
  for (const sim::Event& e : sim::EventsOf(sim::EventKind::MouseCall)) readings += e.a == 0x0003;
  EXPECT_GE(readings, 4u) << "every movement was read before the click";
  EXPECT_EQ(qot::WindowDepth, 0);
}

}  // namespace
