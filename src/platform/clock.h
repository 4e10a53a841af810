// SPDX-License-Identifier: MIT
#pragma once
// The time of day (DOS function 2Ch).

#include <cstdint>

namespace platform {

struct TimeOfDay {
  std::uint8_t hour;        ///< 0..23
  std::uint8_t minute;      ///< 0..59
  std::uint8_t second;      ///< 0..59
  std::uint8_t hundredths;  ///< 0..99
};

/// The current time of day.
TimeOfDay GetTimeOfDay();

}  // namespace platform
