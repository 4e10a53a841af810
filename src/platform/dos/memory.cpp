// The window heap on DOS: the room between the end of the program's data and
// the stack reserve, handed out first-fit. Callers give the size back with
// each block, so blocks carry no header; free blocks form an address-ordered
// list kept inside themselves and merge with their neighbours on release.
#include "platform/dos/dos_runtime.h"
#include "platform/dos/real_mode.h"
#include "platform/memory.h"

extern "C" std::uint8_t __heap_start[];

namespace {

// A free block's first four bytes: the next free block's offset (0 ends the
// list) and this block's size. Sizes are rounded to this granularity, which
// also keeps every block aligned for the records stored in it.
struct FreeBlock {
  std::uint16_t next;
  std::uint16_t size;
};
constexpr std::uint16_t Granule = sizeof(FreeBlock);

std::uint16_t FirstFree = 0;

FreeBlock& At(std::uint16_t offset) {
  return *reinterpret_cast<FreeBlock*>(static_cast<std::uintptr_t>(offset));
}

std::uint16_t Rounded(std::uint16_t size) {
  return static_cast<std::uint16_t>((size + Granule - 1) & ~(Granule - 1));
}

}  // namespace

namespace dos {

void StartHeap() {
  const std::uint16_t start = Rounded(NearOffset(__heap_start));
  const auto end = static_cast<std::uint16_t>(DosHeapEnd & ~(Granule - 1));
  if (end <= start) return;
  FirstFree = start;
  At(start) = {0, static_cast<std::uint16_t>(end - start)};
}

}  // namespace dos

namespace platform {

std::uint32_t LargestFreeBlock() {
  std::uint16_t largest = 0;
  for (std::uint16_t at = FirstFree; at != 0; at = At(at).next)
    if (At(at).size > largest) largest = At(at).size;
  return largest;
}

void* Allocate(std::uint16_t size) {
  if (size > 0xFFFF - Granule) return nullptr;  // more than any segment holds
  const std::uint16_t wanted = Rounded(size);
  if (wanted == 0) return __heap_start;  // an empty block needs no room
  std::uint16_t* link = &FirstFree;
  for (std::uint16_t at = FirstFree; at != 0; link = &At(at).next, at = At(at).next) {
    FreeBlock& block = At(at);
    if (block.size < wanted) continue;
    if (block.size == wanted) {
      *link = block.next;
    } else {
      const auto rest = static_cast<std::uint16_t>(at + wanted);
      At(rest) = {block.next, static_cast<std::uint16_t>(block.size - wanted)};
      *link = rest;
    }
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(at));
  }
  return nullptr;
}

void Release(void* block, std::uint16_t size) {
  if (block == nullptr || size == 0 || size > 0xFFFF - Granule) return;
  const std::uint16_t given = Rounded(size);
  const std::uint16_t offset = dos::NearOffset(block);
  std::uint16_t previous = 0;
  std::uint16_t next = FirstFree;
  while (next != 0 && next < offset) {
    previous = next;
    next = At(next).next;
  }
  At(offset) = {next, given};
  if (next != 0 && offset + given == next) At(offset) = {At(next).next, static_cast<std::uint16_t>(given + At(next).size)};
  if (previous == 0) {
    FirstFree = offset;
  } else if (previous + At(previous).size == offset) {
    At(previous) = {At(offset).next, static_cast<std::uint16_t>(At(previous).size + At(offset).size)};
  } else {
    At(previous).next = offset;
  }
}

}  // namespace platform
