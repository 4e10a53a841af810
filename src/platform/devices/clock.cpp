// SPDX-License-Identifier: MIT
// The clock counts in hundredths of a second, as DOS reports the time.
#include "platform/devices/clock.h"

namespace devices {
namespace {
constexpr std::uint32_t HundredthsPerDay = 24u * 60 * 60 * 100;
}

void Clock::Advance(std::uint16_t milliseconds) {
  elapsed_ += milliseconds;
  leftoverMilliseconds_ += milliseconds;
  const std::uint32_t hundredths = leftoverMilliseconds_ / 10;
  leftoverMilliseconds_ %= 10;
  std::uint32_t day =
      ((now_.hour * 60u + now_.minute) * 60u + now_.second) * 100u + now_.hundredths;
  day = (day + hundredths) % HundredthsPerDay;
  now_.hundredths = static_cast<std::uint8_t>(day % 100);
  now_.second = static_cast<std::uint8_t>(day / 100 % 60);
  now_.minute = static_cast<std::uint8_t>(day / 6000 % 60);
  now_.hour = static_cast<std::uint8_t>(day / 360000);
}

}  // namespace devices
