// SPDX-License-Identifier: MIT
#pragma once
// The retrace wait that keeps a colour adapter free of snow, and the guard
// that wraps one screen access in it.

#include <type_traits>

#include "platform/screen_memory.h"
#include "screen/display.h"

namespace qot {

/// Waits on status port 3DAh until the next access is snow-free: at once during
/// a vertical retrace, else after any retrace under way has passed and the
/// next horizontal one begins. The caller has switched interrupts off.
void RetraceWait();

/// Runs `access` (one screen load or store) and gives back its result. With
/// SnowCheck on, interrupts go off before the wait and on right after the access.
template <typename Access>
auto AfterRetrace(Access access) {
  if (!SnowCheck) return access();
  platform::DisableInterrupts();
  RetraceWait();
  if constexpr (std::is_void_v<decltype(access())>) {
    access();
    platform::EnableInterrupts();
  } else {
    const auto result = access();
    platform::EnableInterrupts();
    return result;
  }
}

}  // namespace qot
