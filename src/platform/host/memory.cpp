// SPDX-License-Identifier: MIT
// The window stack's heap: the host's allocator, held to a fixed budget so
// that the largest-free-block question has the same firm answer a DOS heap
// gives and a runaway window count is refused rather than growing memory.
#include "platform/memory.h"

#include <cstdlib>

#include "platform/host/host_memory.h"

namespace {
std::uint32_t BytesInUse = 0;
}

namespace platform {

std::uint32_t LargestFreeBlock() { return host::WindowHeapBudget - BytesInUse; }

void* Allocate(std::uint16_t size) {
  if (size > LargestFreeBlock()) return nullptr;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) BytesInUse += size;
  return block;
}

void Release(void* block, std::uint16_t size) {
  if (block == nullptr) return;
  std::free(block);
  BytesInUse -= size < BytesInUse ? size : BytesInUse;
}

}  // namespace platform
