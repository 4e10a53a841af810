// SPDX-License-Identifier: MIT
#pragma once
// The host's bounded heap for the window stack.

#include <cstdint>

namespace host {

/// Bytes the window stack may hold at once: ten full-screen windows (4,000
/// bytes of cells each, plus their records) fit with room to spare.
inline constexpr std::uint32_t WindowHeapBudget = 64 * 1024;

}  // namespace host
