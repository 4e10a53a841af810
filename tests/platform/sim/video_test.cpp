// SPDX-License-Identifier: MIT
// The simulated display that every screen test stands on: video memory that
// only the two video segments reach, the BIOS answers and the heap's budget.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/devices/video_adapter.h"
#include "platform/memory.h"
#include "platform/screen_memory.h"
#include "platform/video_bios.h"
#include "screen/sim_screen.h"
#include "screen/writer.h"

namespace qot {
namespace {

using SimDisplay = testing::SimScreen;

TEST_F(SimDisplay, OnlyTheVideoSegmentsHoldMemory) {
  for (std::uint16_t segment : {0x0000, 0xA000, 0xB7FF, 0xB801, 0xFFFF}) {
    platform::StoreScreenWord({segment, 0x0100}, 0x1234);
    EXPECT_EQ(platform::LoadScreenWord({segment, 0x0100}), 0) << std::hex << segment;
  }
  EXPECT_EQ(sim::ScreenBytes(0xB800), std::vector<std::uint8_t>(4000, 0));
  EXPECT_EQ(sim::ScreenBytes(0xB000), std::vector<std::uint8_t>(4000, 0));
}

TEST_F(SimDisplay, TheTwoSegmentsOverlapAsOnThePcAndOffsetsWrap) {
  platform::StoreScreenByte({0xB000, 0x8000}, 0x41);
  EXPECT_EQ(sim::PeekVideo(0xB800, 0), 0x41);
  platform::StoreScreenWord({0xB800, 0xFFFF}, 0x4342);
  EXPECT_EQ(sim::PeekVideo(0xB800, 0xFFFF), 0x42);
  EXPECT_EQ(sim::PeekVideo(0xB800, 0x0000), 0x43);
}

TEST_F(SimDisplay, BlockCopiesLogEveryCell) {
  const std::uint16_t cells[] = {0x1F41, 0x1F42, 0x1F43};
  platform::CopyWordsToScreen(cells, {0xB800, 158}, 3);
  std::uint16_t back[3] = {};
  platform::CopyWordsFromScreen({0xB800, 158}, back, 3);
  EXPECT_EQ(back[2], 0x1F43);
  EXPECT_EQ(sim::EventsOf(sim::EventKind::ScreenStore).size(), 3u);
  EXPECT_EQ(sim::EventsOf(sim::EventKind::ScreenLoad).size(), 3u);
  EXPECT_EQ(sim::RenderScreen().substr(79, 4), "A\nBC");
  EXPECT_EQ(sim::RenderAttributes().substr(158, 2), "1F");
}

TEST_F(SimDisplay, TheBiosReportsModePageAndTheCellUnderTheCursorOfThePageAsked) {
  // Pages of 4 KiB in 80 columns, 2 KiB in 40; mode 7 at B000h.
  const struct {
    std::uint8_t mode, page, columns;
    std::uint16_t segment, cell;
  } cases[] = {
      {7, 0, 80, 0xB000, (2 * 80 + 5) * 2},
      {3, 1, 80, 0xB800, 0x1000 + (2 * 80 + 5) * 2},
      {1, 1, 40, 0xB800, 0x0800 + (2 * 40 + 5) * 2},
  };
  for (const auto& c : cases) {
    sim::ResetVideo();
    sim::SetVideoMode(c.mode);
    sim::SetDisplayPage(c.page);
    sim::SetBiosCursor({2, 5, 6, 7});
    sim::PokeVideo(c.segment, c.cell, 'Q');
    sim::PokeVideo(c.segment, static_cast<std::uint16_t>(c.cell + 1), 0x70);
    platform::BiosRegisters r;
    r.set_ah(0x0F);
    platform::CallVideoBios(r);
    EXPECT_EQ(r.al(), c.mode);
    EXPECT_EQ(r.ah(), c.columns) << "mode " << +c.mode;
    EXPECT_EQ(r.bh(), c.page);
    r = {};
    r.set_ah(0x08);
    r.set_bh(c.page);
    platform::CallVideoBios(r);
    EXPECT_EQ(r.ax, 0x7051) << "mode " << +c.mode;
  }
}

TEST_F(SimDisplay, SettingAModeClearsItsPageUnlessAskedToKeepIt) {
  sim::FillScreenPattern(0xB800, 1);
  sim::SetBiosCursor({5, 5, 6, 7});
  platform::BiosRegisters r;
  r.ax = 0x0083;  // mode 3, screen kept
  platform::CallVideoBios(r);
  EXPECT_NE(sim::PeekVideo(0xB800, 0), 0x20);
  r.ax = 0x0003;
  platform::CallVideoBios(r);
  EXPECT_EQ(sim::VideoMode(), 3);
  std::string blankPage;
  for (int row = 0; row < 25; ++row) blankPage += std::string(80, ' ') + "\n";
  EXPECT_EQ(sim::RenderScreen(), blankPage);
  EXPECT_EQ(sim::PeekVideo(0xB800, 3999), 0x07);
  EXPECT_EQ(sim::GetBiosCursor().row, 0);
}

// The power-on fill reaches each page of video memory when the page is first
// written: a write must not lose the fill around it, in its own page or the
// next, and a later fill must reach pages written before.
TEST(VideoAdapterMemory, EveryByteHoldsTheFillUntilWrittenWhereverThePageStands) {
  devices::VideoAdapter video(devices::AdapterAnswer::First, 3, 0x0720);
  video.Store({0xB800, 0x0101}, 0x4E);
  const struct {
    platform::ScreenAddress at;
    std::uint8_t holds;
  } cases[] = {
      {{0xB800, 0x0101}, 0x4E},  // the byte written
      {{0xB000, 0x8101}, 0x4E},  // the same byte through the other segment
      {{0xB800, 0x0100}, 0x20},  {{0xB800, 0x0102}, 0x20}, {{0xB800, 0x0103}, 0x07},
      {{0xB800, 0x0FFF}, 0x07},  // the last byte of the page written
      {{0xB800, 0x1000}, 0x20},  // the first byte of the next, never written
      {{0xB000, 0x0000}, 0x20},  {{0xB800, 0xFFFF}, 0x07},
  };
  for (const auto& c : cases)
    EXPECT_EQ(video.Load(c.at), c.holds) << std::hex << c.at.segment << ":" << c.at.offset;

  const devices::VideoAdapter copy = video;
  EXPECT_EQ(copy.LoadWord({0xB800, 0x0100}), 0x4E20);
  video.Fill(0x1F41);
  EXPECT_EQ(video.LoadWord({0xB800, 0x0100}), 0x1F41);
  EXPECT_EQ(video.LoadWord({0xB800, 0x2000}), 0x1F41);
}

TEST_F(SimDisplay, AWaitThatNeverEndsFailsInsteadOfHanging) {
  sim::SetStatusPortDefault(0x00);
  SnowCheck = true;
  EXPECT_THROW(WriteAt(1, 1, 7, std::string_view("x")), std::logic_error);
}

TEST_F(SimDisplay, TheHeapKeepsItsBudgetAndNotesMisuse) {
  sim::ResetMemory(100);
  void* a = platform::Allocate(60);
  EXPECT_EQ(platform::LargestFreeBlock(), 40u);
  EXPECT_EQ(sim::BlocksHeld(), 1u);
  platform::Release(a, 60);
  EXPECT_EQ(platform::LargestFreeBlock(), 100u);
  EXPECT_TRUE(sim::MemoryFaults().empty());

  void* b = platform::Allocate(120);
  platform::Release(b, 20);
  EXPECT_EQ(sim::MemoryFaults().size(), 2u);
  sim::ResetMemory();
}

}  // namespace
}  // namespace qot
