// SPDX-License-Identifier: MIT
// The DOS window heap's bookkeeping on a host array: rounding, first fit,
// refusals, merging on release in every order, and blocks that never overlap.
#include "platform/dos/heap_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint16_t First = 0x100;  // the arena's first usable offset
constexpr std::uint16_t End = 0x500;
constexpr std::uint16_t Whole = End - First;

class HeapBlocks : public ::testing::Test {
 protected:
  void SetUp() override { heap.Start(reinterpret_cast<std::uintptr_t>(arena.data()), First, End); }

  alignas(8) std::array<std::uint8_t, End> arena{};
  dos::BlockHeap heap;
};

TEST_F(HeapBlocks, StartRoundsTheArenaInwardToWholeGranules) {
  struct Case {
    std::uint16_t first, end, largest;
  };
  const Case cases[] = {
      {First, End, Whole}, {First + 1, End, Whole - 4}, {First, End - 1, Whole - 4},
      {0, End, 0},  // offset 0 ends the free list, so it cannot start the arena
      {First, First, 0},   {First + 1, First + 3, 0},   {End, First, 0},
  };
  for (const Case& c : cases) {
    heap.Start(reinterpret_cast<std::uintptr_t>(arena.data()), c.first, c.end);
    EXPECT_EQ(heap.Largest(), c.largest) << c.first << ".." << c.end;
  }
}

TEST_F(HeapBlocks, TakesRoundedBlocksFromTheFrontUntilNothingFits) {
  struct Step {
    std::uint16_t size, offset, largestAfter;
  };
  const Step steps[] = {
      {1, First, Whole - 4},
      {4, First + 4, Whole - 8},
      {5, First + 8, Whole - 16},
      {0, 0, Whole - 16},           // an empty request takes nothing
      {Whole - 15, 0, Whole - 16},  // more than is left
      {Whole - 16, First + 16, 0},  // exactly what is left
      {1, 0, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(heap.Take(s.size), s.offset) << "size " << s.size;
    EXPECT_EQ(heap.Largest(), s.largestAfter) << "size " << s.size;
  }
}

TEST_F(HeapBlocks, RefusesSizesNoSegmentHolds) {
  EXPECT_EQ(heap.Take(0xFFFF), 0);
  EXPECT_EQ(heap.Take(0xFFFC), 0);
  heap.Give(First, 0xFFFF);  // ignored rather than wrapping to a tiny block
  EXPECT_EQ(heap.Largest(), Whole);
}

TEST_F(HeapBlocks, ReleaseInEveryOrderMergesBackIntoOneBlock) {
  std::array<int, 4> order{0, 1, 2, 3};
  const std::uint16_t sizes[] = {16, 100, 7, 64};
  do {
    SetUp();
    std::uint16_t offsets[4];
    for (int i = 0; i < 4; ++i) offsets[i] = heap.Take(sizes[i]);
    for (int i : order) heap.Give(offsets[i], sizes[i]);
    EXPECT_EQ(heap.Largest(), Whole) << order[0] << order[1] << order[2] << order[3];
    EXPECT_EQ(heap.Take(Whole), First);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(HeapBlocks, AFreedHoleIsReusedFirstAndOnlyNeighboursMerge) {
  const std::uint16_t a = heap.Take(32), b = heap.Take(32), c = heap.Take(32);
  const std::uint16_t tail = Whole - 96;
  heap.Give(a, 32);
  heap.Give(c, 32);  // merges with the free tail after it, not with a
  EXPECT_EQ(heap.Largest(), tail + 32);
  EXPECT_EQ(heap.Take(20), a);  // first fit: the hole in front
  EXPECT_EQ(heap.Take(12), a + 20);
  EXPECT_EQ(heap.Take(33), c);  // no hole left in front; the merged tail
  heap.Give(b, 32);
  EXPECT_EQ(heap.Take(32), b);
}

// Random takes and releases against a map of which bytes are handed out:
// no block ever overlaps another or leaves the arena, and each keeps its
// contents while the others come and go.
TEST_F(HeapBlocks, BlocksNeverOverlapUnderRandomUse) {
  struct Block {
    std::uint16_t offset, size;
    std::uint8_t fill;
  };
  std::vector<Block> live;
  std::vector<bool> used(End, false);
  std::mt19937 random(12345);
  for (int step = 0; step < 4000; ++step) {
    if (!live.empty() && random() % 2 == 0) {
      const std::size_t i = random() % live.size();
      const Block block = live[i];
      for (std::uint16_t k = 0; k < block.size; ++k) {
        ASSERT_EQ(arena[block.offset + k], block.fill) << "step " << step;
        used[block.offset + k] = false;
      }
      heap.Give(block.offset, block.size);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const auto size = static_cast<std::uint16_t>(1 + random() % 120);
    const std::uint16_t largest = heap.Largest();
    const std::uint16_t offset = heap.Take(size);
    ASSERT_EQ(offset != 0, size <= largest) << "step " << step;
    if (offset == 0) continue;
    ASSERT_GE(offset, First);
    ASSERT_LE(offset + size, End);
    const auto fill = static_cast<std::uint8_t>(step);
    for (std::uint16_t k = 0; k < size; ++k) {
      ASSERT_FALSE(used[offset + k]) << "step " << step << " overlaps at " << offset + k;
      used[offset + k] = true;
      arena[offset + k] = fill;
    }
    live.push_back({offset, size, fill});
  }
  for (const Block& block : live) heap.Give(block.offset, block.size);
  EXPECT_EQ(heap.Largest(), Whole);
}

}  // namespace
