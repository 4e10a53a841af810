// SPDX-License-Identifier: MIT
#pragma once
// The heap that serves the window stack. Callers ask for the largest free
// block before every allocation, so an allocation never fails.

#include <cstdint>

namespace platform {

/// Size in bytes of the largest block Allocate could hand out now.
std::uint32_t LargestFreeBlock();

/// A block of `size` bytes; the caller has checked LargestFreeBlock first.
void* Allocate(std::uint16_t size);

/// Gives back a block from Allocate together with the size it was taken with.
void Release(void* block, std::uint16_t size);

}  // namespace platform
