// SPDX-License-Identifier: MIT
#pragma once
// The PC's clock: the time of day DOS gives and the milliseconds waited.

#include <cstdint>

#include "platform/clock.h"

namespace devices {

class Clock {
 public:
  platform::TimeOfDay Now() const { return now_; }
  void Set(platform::TimeOfDay time) { now_ = time; }
  /// Milliseconds passed through Advance since power-on.
  std::uint32_t Elapsed() const { return elapsed_; }
  /// Lets `milliseconds` pass: the time of day moves on with them, past
  /// midnight to 00:00:00.00.
  void Advance(std::uint16_t milliseconds);

 private:
  platform::TimeOfDay now_{0, 0, 0, 0};
  std::uint32_t elapsed_ = 0;
  std::uint32_t leftoverMilliseconds_ = 0;  // below one hundredth
};

}  // namespace devices
