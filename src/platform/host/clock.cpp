// SPDX-License-Identifier: MIT
// The time of day from the local clock, to the hundredth as DOS gives it: the
// host sets the PC's clock from it on every read.
#include "platform/clock.h"

#include <ctime>

#include "platform/host/emulated_devices.h"

namespace platform {

TimeOfDay GetTimeOfDay() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  host::Devices().clock.Set(
      TimeOfDay{static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
                // A leap second reads as the last second of its minute.
                static_cast<std::uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
                static_cast<std::uint8_t>(now.tv_nsec / 10'000'000)});
  return host::Devices().clock.Now();
}

}  // namespace platform
