// SPDX-License-Identifier: MIT
#pragma once
// The millisecond wait (interrupt 15h service 86h, or the BIOS tick count).

#include <cstdint>

namespace platform {

/// Waits `milliseconds`; 0 returns at once.
void WaitMilliseconds(std::uint16_t milliseconds);

}  // namespace platform
