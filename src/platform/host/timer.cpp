// SPDX-License-Identifier: MIT
// The host's millisecond wait: real time, with the screen shown first and
// terminal input taken in meanwhile, so a mouse button let go during the
// wait is seen as up afterwards.
#include "platform/timer.h"

#include <time.h>

#include <cstdint>

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_session.h"

namespace {

void SleepMilliseconds(int milliseconds) {
  timespec rest{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&rest, &rest) != 0) {
  }
}

std::int64_t NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

namespace platform {

void WaitMilliseconds(std::uint16_t milliseconds) {
  if (milliseconds == 0) return;
  host::ShowScreen();
  const std::int64_t end = NowMilliseconds() + milliseconds;
  for (std::int64_t left = milliseconds; left > 0; left = end - NowMilliseconds()) {
    if (!host::WaitForTerminalInput(static_cast<int>(left))) {
      SleepMilliseconds(static_cast<int>(left));
      break;
    }
  }
  host::Devices().clock.Advance(milliseconds);
}

}  // namespace platform
