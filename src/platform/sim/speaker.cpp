// SPDX-License-Identifier: MIT
// The simulated speaker ports: the PC's port values, every access logged.
#include "platform/speaker.h"

#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_machine.h"

namespace sim {

std::uint8_t SpeakerGate() { return detail::Pc().speaker.Gate(); }
void SetSpeakerGate(std::uint8_t value) { detail::Pc().speaker.Out(0x61, value); }

}  // namespace sim

namespace platform {

std::uint8_t InSpeakerPort(std::uint16_t port) {
  const std::uint8_t value = sim::detail::Pc().speaker.In(port);
  sim::Record({sim::EventKind::SpeakerPortIn, port, 0, value});
  return value;
}

void OutSpeakerPort(std::uint16_t port, std::uint8_t value) {
  sim::detail::Pc().speaker.Out(port, value);
  sim::Record({sim::EventKind::SpeakerPortOut, port, 0, value});
}

}  // namespace platform
