// SPDX-License-Identifier: MIT
// The renderer drawn into a model terminal: placement, clipping, glyphs,
// colours, the cells that keep the terminal's own colours, and that only
// changed cells are sent.
#include "platform/host/terminal_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "terminal_model.h"

namespace host {
namespace {

using host::testing::TerminalModel;
using host::testing::XtermStrings;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override { cells_.fill(0x0720); }

  void Put(int column, int row, std::uint16_t word) { cells_[row * ScreenColumns + column] = word; }

  // Renders into `out` and applies it to the model.
  std::string Frame(ScreenRenderer& renderer, TerminalModel& model,
                    ColourModel colours = ColourModel::Colours16) {
    ScreenView view;
    view.cells = cells_.data();
    view.startCell = 0x0720;
    view.model = colours;
    view.cursor = cursor_;
    std::string out;
    renderer.Render(view, out);
    model.Apply(out);
    return out;
  }

  /// A terminal of `width` x `height` cells and the renderer drawing on it.
  struct Terminal {
    ScreenRenderer renderer;
    TerminalModel model;
  };
  Terminal& OnTerminal(int width, int height, const TerminalStrings& strings = XtermStrings(),
                       DrawingSurface surface = DrawingSurface::OwnScreen) {
    terminal_.emplace(Terminal{ScreenRenderer(strings, surface), TerminalModel(width, height)});
    terminal_->renderer.Reset(width, height);
    return *terminal_;
  }

  std::array<std::uint16_t, ScreenColumns * ScreenRows> cells_{};
  CursorView cursor_{};
  std::optional<Terminal> terminal_;
};

TEST_F(RendererTest, PlacesTheScreenInTheMiddleOfALargerTerminal) {
  auto& [renderer, model] = OnTerminal(101, 30);  // offsets (101 − 80) / 2 = 10, (30 − 25) / 2 = 2
  Put(0, 0, 0x1E41);
  Put(79, 24, 0x1E5A);
  Frame(renderer, model);
  EXPECT_EQ(model.At(2, 10).glyph, U'A');
  EXPECT_EQ(model.At(26, 89).glyph, U'Z');
  EXPECT_EQ(model.At(2, 10).fore, 11);  // PC yellow is the terminal's bright yellow
  EXPECT_EQ(model.At(2, 10).back, 4);   // PC blue is the terminal's blue
}

TEST_F(RendererTest, ClipsASmallerTerminalAroundTheScreensMiddle) {
  auto& [renderer, model] =
      OnTerminal(70, 20);  // offsets −5 and −2: screen column 6, row 3 is the terminal's first cell
  for (int row = 0; row < ScreenRows; ++row)
    for (int column = 0; column < ScreenColumns; ++column)
      Put(column, row, static_cast<std::uint16_t>(0x1F30 + column % 10));
  const std::string out = Frame(renderer, model);
  EXPECT_EQ(model.At(0, 0).glyph, U'5');    // screen column 5 (0-based)
  EXPECT_EQ(model.At(19, 69).glyph, U'4');  // screen column 74
  EXPECT_EQ(out.find("\x1b[21;"), std::string::npos) << "nothing below the terminal's last row";
  EXPECT_EQ(out.find(";71H"), std::string::npos) << "nothing right of the terminal's last column";
}

TEST_F(RendererTest, NarrowTerminalTruncatesTheOffsetTowardZero) {
  ScreenRenderer renderer(XtermStrings());
  renderer.Reset(79, 24);  // (79 − 80) / 2 = 0 and (24 − 25) / 2 = 0
  EXPECT_EQ(renderer.ColumnOffset(), 0);
  EXPECT_EQ(renderer.RowOffset(), 0);
  TerminalModel model(79, 24);
  Put(0, 0, 0x0741);
  Frame(renderer, model);
  EXPECT_EQ(model.At(0, 0).glyph, U'A');
}

TEST_F(RendererTest, ShowsEveryByteAsItsGlyphAndNoControlCharacter) {
  auto& [renderer, model] = OnTerminal(80, 25);
  for (int b = 0; b < 256; ++b) Put(b % 64, b / 64, static_cast<std::uint16_t>(0x1700 | b));
  Frame(renderer, model);
  EXPECT_EQ(model.ControlBytesShown(), 0);
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(model.At(b / 64, b % 64).glyph,
              codepage::Cp437ToUnicode(static_cast<std::uint8_t>(b)))
        << b;
  EXPECT_EQ(model.At(0, 0x1B).glyph, U'←');
  EXPECT_EQ(model.At(1, 0x7F - 64).glyph, U'⌂');
}

TEST_F(RendererTest, EscapeBytesInTheScreenNeverFormASequence) {
  auto& [renderer, model] = OnTerminal(80, 25);
  const std::string text = "\x1b]2;pwned\x07\x1b[31m";
  for (std::size_t i = 0; i < text.size(); ++i)
    Put(static_cast<int>(i), 5,
        static_cast<std::uint16_t>(0x0700 | static_cast<std::uint8_t>(text[i])));
  const std::string out = Frame(renderer, model);
  EXPECT_EQ(out.find("\x1b]"), std::string::npos);
  EXPECT_EQ(out.find('\x07'), std::string::npos);
  EXPECT_EQ(model.At(5, 0).glyph, U'←');
  EXPECT_EQ(model.At(5, 9).glyph, U'•');
}

TEST_F(RendererTest, StartCellsKeepTheTerminalsOwnColours) {
  auto& [renderer, model] = OnTerminal(80, 25);
  Put(3, 3, 0x4F41);
  Frame(renderer, model);
  EXPECT_EQ(model.At(3, 4).fore, -1);
  EXPECT_EQ(model.At(3, 4).back, -1);
  // Put back as it was: the cell returns to the terminal's own colours, not
  // to an explicit light grey on black.
  Put(3, 3, 0x0720);
  Frame(renderer, model);
  EXPECT_EQ(model.At(3, 3).glyph, U' ');
  EXPECT_EQ(model.At(3, 3).fore, -1);
  EXPECT_EQ(model.At(3, 3).back, -1);
  // Any other content in the start colour is drawn in that colour.
  Put(3, 3, 0x0741);
  Frame(renderer, model);
  EXPECT_EQ(model.At(3, 3).fore, 7);
  EXPECT_EQ(model.At(3, 3).back, 0);
}

TEST_F(RendererTest, SendsOnlyTheCellsThatChanged) {
  auto& [renderer, model] = OnTerminal(80, 25);
  for (int column = 10; column < 20; ++column) Put(column, 4, 0x1E2D);
  const std::string first = Frame(renderer, model);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(Frame(renderer, model), "") << "an unchanged screen sends nothing";
  Put(15, 4, 0x1E2B);
  const std::string one = Frame(renderer, model);
  EXPECT_EQ(one, "\x1b[5;16H+");  // the pen is already yellow on blue
  Put(15, 4, 0x4E2B);             // only the colour changes
  EXPECT_EQ(Frame(renderer, model), "\x1b[5;16H\x1b[41m+");
  EXPECT_EQ(model.At(4, 15).back, 1);
}

TEST_F(RendererTest, ARunOfCellsNeedsOnePlacement) {
  auto& [renderer, model] = OnTerminal(80, 25);
  Frame(renderer, model);
  for (int column = 0; column < 5; ++column)
    Put(column, 0, static_cast<std::uint16_t>(0x0761 + column));
  EXPECT_EQ(Frame(renderer, model), "\x1b[1;1H\x1b[37m\x1b[40mabcde");
}

TEST_F(RendererTest, AResizeClearsAndDrawsAtTheNewPlace) {
  ScreenRenderer renderer(XtermStrings());
  renderer.Reset(80, 25);
  TerminalModel small(80, 25);
  Put(0, 0, 0x1E41);
  Frame(renderer, small);
  renderer.Reset(120, 45);
  TerminalModel large(120, 45);
  const std::string out = Frame(renderer, large);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(large.At(10, 20).glyph, U'A');
}

TEST_F(RendererTest, WithoutClearEveryCellIsDrawn) {
  TerminalStrings strings = XtermStrings();
  strings.clear.clear();
  auto& [renderer, model] = OnTerminal(80, 25, strings);
  model.Apply("\x1b[1;1Hleft over");
  Frame(renderer, model);
  EXPECT_EQ(model.At(0, 0).glyph, U' ');
  EXPECT_EQ(model.At(0, 5).glyph, U' ');
}

TEST_F(RendererTest, PaddingRequestsNeverShowAsText) {
  TerminalStrings strings = XtermStrings();
  strings.cup += "$<5>";
  strings.clear += "$<50>";
  strings.sgr0 += "$<2>";
  strings.setaf += "$<2/>";  // a mandatory delay
  auto& [renderer, model] = OnTerminal(80, 25, strings);
  Put(10, 3, 0x1E41);
  const std::string out = Frame(renderer, model);
  EXPECT_EQ(out.find("$<"), std::string::npos) << out;
  EXPECT_EQ(model.At(3, 10).glyph, U'A');
  EXPECT_EQ(model.At(3, 10).fore, 11);
}

// The normal screen of a terminal without an alternate one: the program
// draws only its own cells, and blanks exactly those at the end.
TEST_F(RendererTest, OnTheNormalScreenOnlyDrawnCellsChangeAndEraseBlanksThem) {
  auto& [renderer, model] = OnTerminal(80, 25, XtermStrings(), DrawingSurface::NormalScreen);
  model.Apply("\x1b[6;1Huser text");
  Put(0, 5, 0x1220);  // a space that looks blank on a monochrome terminal
  Put(1, 5, 0x1241);
  const std::string out = Frame(renderer, model, ColourModel::Monochrome);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << "the normal screen is never cleared";
  EXPECT_EQ(model.At(5, 0).glyph, U' ');
  EXPECT_EQ(model.At(5, 1).glyph, U'A');
  EXPECT_EQ(model.At(5, 2).glyph, U'e');
  EXPECT_EQ(model.At(5, 8).glyph, U't');

  std::string erase;
  renderer.Erase(erase);
  model.Apply(erase);
  EXPECT_EQ(model.At(5, 1).glyph, U' ');
  EXPECT_EQ(model.At(5, 1).bold, false);
  EXPECT_EQ(model.At(5, 2).glyph, U'e') << "cells never drawn keep the user's text";
  std::string again;
  renderer.Erase(again);
  EXPECT_EQ(again, "") << "erased cells count as given back";
  // A screen back at its start cells blanks the drawn cells the same way.
  Frame(renderer, model, ColourModel::Monochrome);
  EXPECT_EQ(model.At(5, 1).glyph, U'A');
  Put(0, 5, 0x0720);
  Put(1, 5, 0x0720);
  Frame(renderer, model, ColourModel::Monochrome);
  EXPECT_EQ(model.At(5, 0).glyph, U' ');
  EXPECT_EQ(model.At(5, 1).glyph, U' ');
  EXPECT_EQ(model.At(5, 2).glyph, U'e');
}

TEST_F(RendererTest, BrightBackgroundInsteadOfBlink) {
  auto& [renderer, model] = OnTerminal(80, 25);
  Put(0, 0, 0x9E41);  // yellow on background 9
  Frame(renderer, model);
  EXPECT_EQ(model.At(0, 0).back, 12);  // PC light blue is the terminal's bright blue
  EXPECT_FALSE(model.At(0, 0).blink);
}

TEST_F(RendererTest, DirectColourUsesTheVgaPalette) {
  auto& [renderer, model] = OnTerminal(80, 25);
  Put(0, 0, 0x1641);  // brown on blue
  Frame(renderer, model, ColourModel::Direct);
  EXPECT_EQ(model.At(0, 0).fore, 0x1000000 + 0xAA5500);
  EXPECT_EQ(model.At(0, 0).back, 0x1000000 + 0x0000AA);
}

TEST_F(RendererTest, MonochromeFollowsTheMonochromeAttributes) {
  auto& [renderer, model] = OnTerminal(80, 25);
  Put(0, 0, 0x7041);  // reverse
  Put(1, 0, 0x0142);  // underline
  Put(2, 0, 0x0043);  // invisible
  Put(3, 0, 0x8F44);  // bold, blinking
  Put(4, 0, 0x1E45);  // colours dropped: AND 07h = 6, plain; bit 3 bold
  Frame(renderer, model, ColourModel::Monochrome);
  EXPECT_TRUE(model.At(0, 0).reverse);
  EXPECT_TRUE(model.At(0, 1).underline);
  EXPECT_EQ(model.At(0, 2).glyph, U' ');
  EXPECT_TRUE(model.At(0, 3).bold);
  EXPECT_TRUE(model.At(0, 3).blink);
  EXPECT_FALSE(model.At(0, 3).underline);
  EXPECT_TRUE(model.At(0, 4).bold);
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(model.At(0, column).fore, -1) << column;
    EXPECT_EQ(model.At(0, column).back, -1) << column;
  }
}

TEST_F(RendererTest, CursorFollowsThePcCursor) {
  auto& [renderer, model] = OnTerminal(100, 27);  // offsets 10, 1
  cursor_ = {true, false, 5, 3};
  Frame(renderer, model);
  EXPECT_TRUE(model.CursorVisible());
  EXPECT_EQ(model.CursorRow(), 4);
  EXPECT_EQ(model.CursorColumn(), 15);
  EXPECT_EQ(model.CursorStyle(), 3);  // underline
  EXPECT_TRUE(renderer.CursorStyleSent());
  EXPECT_EQ(Frame(renderer, model), "") << "an unchanged cursor sends nothing";
  cursor_.block = true;
  Frame(renderer, model);
  EXPECT_EQ(model.CursorStyle(), 1);
  cursor_.visible = false;
  Frame(renderer, model);
  EXPECT_FALSE(model.CursorVisible());
}

TEST_F(RendererTest, CursorOutsideTheClippedPartIsHidden) {
  auto& [renderer, model] = OnTerminal(60, 20);
  cursor_ = {true, false, 0, 0};
  Frame(renderer, model);
  EXPECT_FALSE(model.CursorVisible());
  EXPECT_FALSE(renderer.CursorStyleSent()) << "a cursor never shown keeps the terminal's own style";
}

TEST_F(RendererTest, DrawingPutsTheCursorBackOnItsCell) {
  auto& [renderer, model] = OnTerminal(80, 25);
  cursor_ = {true, false, 0, 24};
  Frame(renderer, model);
  Put(40, 10, 0x0758);
  Frame(renderer, model);
  EXPECT_EQ(model.CursorRow(), 24);
  EXPECT_EQ(model.CursorColumn(), 0);
}

}  // namespace
}  // namespace host
