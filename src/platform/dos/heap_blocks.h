// SPDX-License-Identifier: MIT
#pragma once
// The window heap's bookkeeping, apart from where the arena lies: a
// first-fit heap of headerless blocks addressed by 16-bit offsets from a
// base. On DOS the base is 0, so offsets are the program segment's near
// addresses; a host test gives it an array.

#include <cstdint>

namespace dos {

class BlockHeap {
 public:
  /// Sizes are rounded up to this; every block offset is a multiple of it.
  static constexpr std::uint16_t Granule = 4;

  /// One free block over [first, end) of the arena at `base`, both rounded
  /// inward to the granule; `first` must not be 0, which ends the free list.
  void Start(std::uintptr_t base, std::uint16_t first, std::uint16_t end) {
    base_ = base;
    firstFree_ = 0;
    first = Rounded(first);
    end = static_cast<std::uint16_t>(end & ~(Granule - 1));
    if (first == 0 || end <= first) return;
    firstFree_ = first;
    Store(first, {0, static_cast<std::uint16_t>(end - first)});
  }

  /// Size in bytes of the largest free block (0 when none is left).
  std::uint16_t Largest() const {
    std::uint16_t largest = 0;
    for (std::uint16_t at = firstFree_; at != 0; at = Load(at).next)
      if (Load(at).size > largest) largest = Load(at).size;
    return largest;
  }

  /// Offset of a block of `size` bytes (1..FFFBh) taken from the first free
  /// block that holds it; 0 when none does or the size is out of range.
  std::uint16_t Take(std::uint16_t size) {
    if (size == 0 || size > MaxSize) return 0;
    const std::uint16_t wanted = Rounded(size);
    std::uint16_t previous = 0;
    for (std::uint16_t at = firstFree_; at != 0; previous = at, at = Load(at).next) {
      const FreeBlock block = Load(at);
      if (block.size < wanted) continue;
      std::uint16_t rest = block.next;
      if (block.size > wanted) {
        rest = static_cast<std::uint16_t>(at + wanted);
        Store(rest, {block.next, static_cast<std::uint16_t>(block.size - wanted)});
      }
      Link(previous, rest);
      return at;
    }
    return 0;
  }

  /// Gives back the block at `offset` taken with `size`; it merges with the
  /// free blocks right before and after it. Size 0 or offset 0 does nothing.
  void Give(std::uint16_t offset, std::uint16_t size) {
    if (offset == 0 || size == 0 || size > MaxSize) return;
    FreeBlock given{0, Rounded(size)};
    std::uint16_t previous = 0;
    std::uint16_t next = firstFree_;
    while (next != 0 && next < offset) {
      previous = next;
      next = Load(next).next;
    }
    given.next = next;
    if (next != 0 && offset + given.size == next) {
      const FreeBlock following = Load(next);
      given = {following.next, static_cast<std::uint16_t>(given.size + following.size)};
    }
    if (previous != 0) {
      const FreeBlock before = Load(previous);
      if (previous + before.size == offset) {
        Store(previous, {given.next, static_cast<std::uint16_t>(before.size + given.size)});
        return;
      }
    }
    Store(offset, given);
    Link(previous, offset);
  }

 private:
  // A free block's first four bytes: the next free block's offset (0 ends
  // the list) and this block's size.
  struct FreeBlock {
    std::uint16_t next;
    std::uint16_t size;
  };
  static_assert(sizeof(FreeBlock) <= Granule, "a free block must hold its own list entry");
  static constexpr std::uint16_t MaxSize = 0xFFFF - Granule;

  static std::uint16_t Rounded(std::uint16_t size) {
    return static_cast<std::uint16_t>((size + Granule - 1) & ~(Granule - 1));
  }
  void* Address(std::uint16_t offset) const { return reinterpret_cast<void*>(base_ + offset); }
  FreeBlock Load(std::uint16_t offset) const {
    FreeBlock block;
    __builtin_memcpy(&block, Address(offset), sizeof block);
    return block;
  }
  void Store(std::uint16_t offset, FreeBlock block) {
    __builtin_memcpy(Address(offset), &block, sizeof block);
  }
  // Makes `to` follow `previous` in the free list (or head it).
  void Link(std::uint16_t previous, std::uint16_t to) {
    if (previous == 0) {
      firstFree_ = to;
      return;
    }
    FreeBlock block = Load(previous);
    block.next = to;
    Store(previous, block);
  }

  std::uintptr_t base_ = 0;
  std::uint16_t firstFree_ = 0;
};

}  // namespace dos
