// SPDX-License-Identifier: MIT
// The simulated millisecond wait: no real time passes, the PC's clock moves on.
#include "platform/timer.h"

#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_machine.h"

namespace sim {

std::uint32_t ElapsedMilliseconds() { return detail::Pc().clock.Elapsed(); }

}  // namespace sim

namespace platform {

void WaitMilliseconds(std::uint16_t milliseconds) {
  sim::detail::Pc().clock.Advance(milliseconds);
  sim::Record({sim::EventKind::WaitMilliseconds, milliseconds});
}

}  // namespace platform
