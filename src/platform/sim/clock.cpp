// SPDX-License-Identifier: MIT
// The simulated time of day: fixed until a test sets it (or a wait moves it
// on), so the quote a run picks is known in advance.
#include "platform/clock.h"

#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_machine.h"

namespace sim {

void SetTimeOfDay(platform::TimeOfDay time) { detail::Pc().clock.Set(time); }

}  // namespace sim

namespace platform {

TimeOfDay GetTimeOfDay() {
  sim::Record({sim::EventKind::DosCall, 0x2C, 0, 0});
  return sim::detail::Pc().clock.Now();
}

}  // namespace platform
