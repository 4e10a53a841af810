// The simulated time of day: fixed until a test sets it, so the quote a run
// picks is known in advance.
#include "platform/clock.h"

#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_log.h"

namespace sim {
namespace {
platform::TimeOfDay& Now() {
  static platform::TimeOfDay now{0, 0, 0, 0};
  return now;
}
}  // namespace

void SetTimeOfDay(platform::TimeOfDay time) { Now() = time; }

}  // namespace sim

namespace platform {

TimeOfDay GetTimeOfDay() {
  sim::Record({sim::EventKind::DosCall, 0x2C, 0, 0});
  return sim::Now();
}

}  // namespace platform
