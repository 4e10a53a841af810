// SPDX-License-Identifier: MIT
// The millisecond wait: BIOS interrupt 15h service 86h, or the BIOS tick
// count where that service is missing.
#include "platform/timer.h"

#include "platform/dos/real_mode.h"

namespace {

// The BIOS tick count at 0040:006Ch, 1193182 / 65536 ticks a second.
constexpr std::uint16_t BiosDataSegment = 0x0040;
constexpr std::uint16_t TickCountOffset = 0x006C;
constexpr std::uint16_t MillisecondsPerTick = 55;

// Without the BIOS wait service (the first PCs) the wait counts clock ticks,
// at least as many as the milliseconds need.
void WaitTicks(std::uint16_t milliseconds) {
  const std::uint16_t ticks =
      static_cast<std::uint16_t>((milliseconds + MillisecondsPerTick - 1) / MillisecondsPerTick);
  const std::uint16_t start = dos::FarLoadWord(BiosDataSegment, TickCountOffset);
  while (static_cast<std::uint16_t>(dos::FarLoadWord(BiosDataSegment, TickCountOffset) - start) <=
         ticks) {
  }
}

}  // namespace

namespace platform {

void WaitMilliseconds(std::uint16_t milliseconds) {
  if (milliseconds == 0) return;
  // Interrupt 15h service 86h waits CX:DX microseconds.
  const std::uint32_t microseconds = static_cast<std::uint32_t>(milliseconds) * 1000;
  dos::Registers r;
  r.ax = dos::Word(0x86, 0);
  r.cx = static_cast<std::uint16_t>(microseconds >> 16);
  r.dx = static_cast<std::uint16_t>(microseconds);
  if (dos::Interrupt<0x15>(r)) WaitTicks(milliseconds);
}

}  // namespace platform
