// SPDX-License-Identifier: MIT
// The window heap on DOS: the room between the end of the program's data and
// the stack reserve below SP. The arena's base is offset 0 of the program's
// segment, so block offsets are near addresses.
#include "platform/memory.h"

#include "platform/dos/dos_runtime.h"
#include "platform/dos/heap_blocks.h"
#include "platform/dos/real_mode.h"

extern "C" std::uint8_t __heap_start[];

namespace {
dos::BlockHeap Heap;
}

namespace dos {

void StartHeap() { Heap.Start(0, NearOffset(__heap_start), DosHeapEnd); }

}  // namespace dos

namespace platform {

std::uint32_t LargestFreeBlock() { return Heap.Largest(); }

void* Allocate(std::uint16_t size) {
  if (size == 0) return __heap_start;  // an empty block needs no room
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(Heap.Take(size)));
}

void Release(void* block, std::uint16_t size) { Heap.Give(dos::NearOffset(block), size); }

}  // namespace platform
