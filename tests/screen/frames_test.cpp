// SPDX-License-Identifier: MIT
// Frames in the box styles and in any character.
#include "screen/frames.h"

#include <gtest/gtest.h>

#include <string>

#include "sim_screen.h"

namespace qot {
namespace {

using Frames = testing::PatternedScreen;

struct StyleCase {
  FrameStyle style;
  std::string chars;  // top-left, top-right, bottom-left, bottom-right, horizontal, vertical
};

TEST_F(Frames, EachStyleDrawsItsSixCharactersAndLeavesTheInside) {
  const StyleCase cases[] = {
      {FrameBlank, "      "},
      {FrameSingle, "\xDA\xBF\xC0\xD9\xC4\xB3"},
      {FrameDouble, "\xC9\xBB\xC8\xBC\xCD\xBA"},
      {FrameDoubleSides, "\xD6\xB7\xD3\xBD\xC4\xBA"},
      {FrameSingleSides, "\xD5\xB8\xD4\xBE\xCD\xB3"},
      {5, std::string(6, '\x05')},
      {-1, std::string(6, '\xFF')},
      {300, std::string(6, '\x2C')},
      {177, std::string(6, '\xB1')},
      {256, std::string(6, '\0')},
  };
  for (const StyleCase& c : cases) {
    Refill();
    DrawFrame(3, 4, 9, 7, 14, 1, c.style);
    const std::string& k = c.chars;
    const std::string h(5, k[4]);
    EXPECT_EQ(Chars(4, 3, 9), k[0] + h + k[1]) << "style " << c.style;
    EXPECT_EQ(Chars(7, 3, 9), k[2] + h + k[3]) << "style " << c.style;
    for (int row = 5; row <= 6; ++row) {
      EXPECT_EQ(CharAt(3, row), static_cast<std::uint8_t>(k[5])) << "style " << c.style;
      EXPECT_EQ(CharAt(9, row), static_cast<std::uint8_t>(k[5])) << "style " << c.style;
    }
    for (int row = 4; row <= 7; ++row)
      for (int col = 3; col <= 9; ++col)
        if (row == 4 || row == 7 || col == 3 || col == 9) {
          EXPECT_EQ(AttrAt(col, row), 0x1E);
        }
    for (int off : Changed()) {
      const int col = off / 2 % 80 + 1, row = off / 160 + 1;
      EXPECT_TRUE(row == 4 || row == 7 || col == 3 || col == 9)
          << "style " << c.style << " wrote " << col << "," << row;
      EXPECT_TRUE(row >= 4 && row <= 7 && col >= 3 && col <= 9)
          << "style " << c.style << " wrote " << col << "," << row;
    }
  }
}

TEST_F(Frames, FilledDoubleFrameExample) {
  DrawFilledFrame(1, 1, 10, 4, 15, 1, FrameDouble);
  EXPECT_EQ(sim::RenderScreen(Segment()).substr(0, 10), "+========+");
  EXPECT_EQ(Chars(1, 1, 10), "\xC9" + std::string(8, '\xCD') + "\xBB");
  EXPECT_EQ(Chars(2, 1, 10), "\xBA" + std::string(8, ' ') + "\xBA");
  EXPECT_EQ(Chars(3, 1, 10), "\xBA" + std::string(8, ' ') + "\xBA");
  EXPECT_EQ(Chars(4, 1, 10), "\xC8" + std::string(8, '\xCD') + "\xBC");
  for (int row = 1; row <= 4; ++row)
    for (int col = 1; col <= 10; ++col) EXPECT_EQ(AttrAt(col, row), 0x1F) << col << "," << row;
  for (int off : Changed())
    EXPECT_TRUE(off / 160 < 4 && off / 2 % 80 < 10) << "wrote outside the frame at offset " << off;
}

TEST_F(Frames, NarrowAndFlatRectangles) {
  // Two columns wide: the corners stand side by side and nothing is filled.
  DrawFilledFrame(20, 2, 21, 5, 7, 0, FrameSingle);
  EXPECT_EQ(Chars(2, 20, 21), "\xDA\xBF");
  EXPECT_EQ(Chars(3, 20, 21), "\xB3\xB3");
  EXPECT_EQ(Chars(5, 20, 21), "\xC0\xD9");

  // Two rows high: no vertical edge cells; the inside row does not exist.
  DrawFilledFrame(30, 2, 35, 3, 7, 0, FrameSingle);
  EXPECT_EQ(Chars(2, 30, 35), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Chars(3, 30, 35), "\xC0\xC4\xC4\xC4\xC4\xD9");

  // One row high: the bottom edge is written over the top edge.
  DrawFrame(40, 8, 45, 8, 7, 0, FrameDouble);
  EXPECT_EQ(Chars(8, 40, 45), "\xC8\xCD\xCD\xCD\xCD\xBC");

  // One column wide: only that column is written, the top-right corner over
  // the top-left, no horizontal run and no fill spilling past it.
  DrawFilledFrame(50, 2, 50, 5, 7, 0, FrameSingle);
  EXPECT_EQ(Chars(2, 50, 50), "\xBF");
  EXPECT_EQ(Chars(5, 50, 50), "\xD9");

  for (int off : Changed()) {
    const int col = off / 2 % 80 + 1, row = off / 160 + 1;
    const bool inFourth = col == 50 && row >= 2 && row <= 5;
    const bool inFirst = col >= 20 && col <= 21 && row >= 2 && row <= 5;
    const bool inSecond = col >= 30 && col <= 35 && row >= 2 && row <= 3;
    const bool inThird = col >= 40 && col <= 45 && row == 8;
    EXPECT_TRUE(inFirst || inSecond || inThird || inFourth) << "wrote " << col << "," << row;
  }
}

}  // namespace
}  // namespace qot
