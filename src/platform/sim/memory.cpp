// SPDX-License-Identifier: MIT
// The simulated heap of the window stack: real host blocks, a free-memory
// budget a test sets, and a record of every block so that a test sees leaks
// and mismatched releases.
#include "platform/memory.h"

#include <cstdlib>
#include <map>

#include "platform/sim/sim_video.h"

namespace sim {
namespace {

struct Heap {
  std::uint32_t free = 600000;
  std::map<void*, std::uint16_t> blocks;
  std::uint32_t held = 0;
  std::vector<std::string> faults;
};

Heap& TheHeap() {
  static Heap heap;
  return heap;
}

}  // namespace

void ResetMemory(std::uint32_t bytes) {
  for (const auto& [block, size] : TheHeap().blocks) std::free(block);
  TheHeap() = Heap{};
  TheHeap().free = bytes;
}
void SetFreeMemory(std::uint32_t bytes) { TheHeap().free = bytes; }
std::size_t BlocksHeld() { return TheHeap().blocks.size(); }
std::uint32_t BytesHeld() { return TheHeap().held; }
const std::vector<std::string>& MemoryFaults() { return TheHeap().faults; }

}  // namespace sim

namespace platform {

std::uint32_t LargestFreeBlock() { return sim::TheHeap().free; }

void* Allocate(std::uint16_t size) {
  auto& heap = sim::TheHeap();
  if (size > heap.free)
    heap.faults.push_back("allocation of " + std::to_string(size) + " bytes with " +
                          std::to_string(heap.free) + " free");
  // A block of at least one byte, so that every block is distinct.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) std::abort();
  heap.blocks[block] = size;
  heap.held += size;
  heap.free = size > heap.free ? 0 : heap.free - size;
  return block;
}

void Release(void* block, std::uint16_t size) {
  auto& heap = sim::TheHeap();
  const auto it = heap.blocks.find(block);
  if (it == heap.blocks.end()) {
    heap.faults.push_back("release of an unknown block");
    return;
  }
  if (it->second != size)
    heap.faults.push_back("release of a " + std::to_string(it->second) + "-byte block as " +
                          std::to_string(size));
  heap.held -= it->second;
  heap.free += it->second;
  heap.blocks.erase(it);
  std::free(block);
}

}  // namespace platform
