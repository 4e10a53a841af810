// SPDX-License-Identifier: MIT
#pragma once
// The simulated PC's devices and the display's scripted status port, shared
// by the files that wrap them with the call log and the test controls.

#include <cstdint>
#include <deque>

#include "platform/devices/machine.h"

namespace sim::detail {

/// The simulated PC: a display that answers none of the adapter requests,
/// mode 3, video memory zeroed, until a test sets it otherwise.
devices::Machine& Pc();

/// Status reads with no screen access between them after which the port throws.
inline constexpr std::uint32_t MaxReadsInARow = 1000000;

/// The status port's script: values given one per read, then `fallback`.
struct StatusScript {
  std::deque<std::uint8_t> values;
  std::uint8_t fallback = devices::StatusInRetrace;
  std::uint32_t readsInARow = 0;
};
StatusScript& Status();

}  // namespace sim::detail
