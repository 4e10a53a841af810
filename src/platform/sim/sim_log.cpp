// SPDX-License-Identifier: MIT
#include "sim_log.h"

namespace sim {
namespace {
std::vector<Event>& Log() {
  static std::vector<Event> log;
  return log;
}
}  // namespace

// The reference follows the live log, and a later Record may move the elements, so keep no Event
// reference or iterator across one.
const std::vector<Event>& Events() { return Log(); }
void Record(const Event& event) { Log().push_back(event); }
void ClearEvents() { Log().clear(); }

std::vector<Event> EventsOf(EventKind kind) {
  std::vector<Event> out;
  for (const Event& e : Log())
    if (e.kind == kind) out.push_back(e);
  return out;
}

}  // namespace sim
