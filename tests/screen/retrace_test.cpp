// SPDX-License-Identifier: MIT
// The retrace wait: one wait per stored cell on a snowy adapter, the same
// screen either way.
#include <gtest/gtest.h>

#include <vector>

#include "screen/frames.h"
#include "screen/writer.h"
#include "sim_screen.h"

namespace qot {
namespace {

using sim::EventKind;
using testing::EveryAccessWaited;
using testing::SimScreen;

void DrawEverything() {
  WriteAt(75, 2, 0x1E, std::string_view("wraps past the edge"));
  WriteKeepAttr(3, 4, std::string_view("characters only"));
  WriteColoursAt(1, 25, 15, 4, std::string_view("bottom row"));
  WriteCentred(1, 80, 6, 14, 1, std::string_view("centred"));
  PaintArea(10, 8, 30, 12, 0, 7);
  ClearArea(40, 8, 100, 10, 15, 1);
  DrawFilledFrame(5, 14, 60, 22, 14, 1, FrameDouble);
  DrawFrame(20, 16, 40, 18, 15, 0, 177);
}

TEST_F(SimScreen, TheWaitChangesNothingOnTheScreen) {
  sim::FillScreenPattern(Segment(), 3);
  SnowCheck = false;
  DrawEverything();
  const auto plain = Screen();
  EXPECT_TRUE(sim::EventsOf(EventKind::StatusPortRead).empty());
  EXPECT_TRUE(sim::EventsOf(EventKind::InterruptsOff).empty());

  sim::FillScreenPattern(Segment(), 3);
  SnowCheck = true;
  sim::ClearEvents();
  DrawEverything();
  EXPECT_EQ(Screen(), plain);
  EXPECT_EQ(EveryAccessWaited(), "");
  EXPECT_TRUE(sim::InterruptsEnabled());
}

TEST_F(SimScreen, EachStoreWaitsForItsOwnRetrace) {
  // Per status value: bit 3 vertical retrace, bit 0 not drawing.
  sim::ScriptStatusPort({
      0x01, 0x00, 0x00, 0x01,  // a retrace under way passes, drawing, then the next one starts
      0x08,                    // vertical retrace: at once
      0x00, 0x08, 0x01,        // drawing: waiting for bit 0 ignores bit 3
      0x01, 0x09,              // a retrace under way, then a vertical one: at once
  });
  SnowCheck = true;
  WriteAt(1, 1, 0x07, std::string_view("abcd"));

  using K = EventKind;
  std::vector<std::pair<K, std::uint32_t>> expected = {
      {K::InterruptsOff, 0},  {K::StatusPortRead, 1}, {K::StatusPortRead, 0},
      {K::StatusPortRead, 0}, {K::StatusPortRead, 1}, {K::ScreenStore, 0},
      {K::InterruptsOn, 0},   {K::InterruptsOff, 0},  {K::StatusPortRead, 8},
      {K::ScreenStore, 2},    {K::InterruptsOn, 0},   {K::InterruptsOff, 0},
      {K::StatusPortRead, 0}, {K::StatusPortRead, 8}, {K::StatusPortRead, 1},
      {K::ScreenStore, 4},    {K::InterruptsOn, 0},   {K::InterruptsOff, 0},
      {K::StatusPortRead, 1}, {K::StatusPortRead, 9}, {K::ScreenStore, 6},
      {K::InterruptsOn, 0},
  };
  std::vector<std::pair<K, std::uint32_t>> seen;
  for (const sim::Event& e : sim::Events())
    seen.emplace_back(e.kind, e.kind == K::StatusPortRead ? e.a
                              : e.kind == K::ScreenStore  ? e.b
                                                          : 0);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Chars(1, 1, 4), "abcd");
}

TEST_F(SimScreen, ByteStoresWaitToo) {
  SnowCheck = true;
  WriteKeepAttr(1, 1, std::string_view("xy"));
  PaintRun(1, 2, 0x70, 3);
  EXPECT_EQ(EveryAccessWaited(), "");
  EXPECT_EQ(sim::EventsOf(EventKind::InterruptsOff).size(), 5u);
  for (const sim::Event& e : sim::EventsOf(EventKind::ScreenStore)) EXPECT_EQ(e.d, 1u);
}

TEST_F(SimScreen, NothingToStoreMeansNoWait) {
  SnowCheck = true;
  WriteAt(1, 1, 0x07, std::string_view(""));
  PaintRun(1, 1, 0x07, 0);
  EXPECT_TRUE(sim::Events().empty());
}

}  // namespace
}  // namespace qot
