// SPDX-License-Identifier: MIT
// The one simulated PC.
#include "platform/sim/sim_machine.h"

namespace sim::detail {
namespace {

// Built once, out of the way of Pc(), which runs on every device access:
// the display's memory is large, and a frame holding it would be set up
// (and, under the address sanitizer, poisoned) on every call.
devices::Machine* PowerOn() {
  return new devices::Machine(devices::AdapterAnswer::None, 3, 0);
}

}  // namespace

devices::Machine& Pc() {
  static devices::Machine* const machine = PowerOn();
  return *machine;
}

StatusScript& Status() {
  static StatusScript script;
  return script;
}

}  // namespace sim::detail
