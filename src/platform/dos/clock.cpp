// SPDX-License-Identifier: MIT
// The time of day from DOS function 2Ch.
#include "platform/clock.h"

#include "platform/dos/real_mode.h"

namespace platform {

TimeOfDay GetTimeOfDay() {
  dos::Registers r;
  r.ax = dos::Word(0x2C, 0);
  dos::Interrupt<0x21>(r);
  return {dos::High(r.cx), dos::Low(r.cx), dos::High(r.dx), dos::Low(r.dx)};
}

}  // namespace platform
