// SPDX-License-Identifier: MIT
// The speaker's ports as plain registers.
#include "platform/devices/speaker.h"

namespace devices {
namespace {
constexpr std::uint16_t GatePort = 0x61;
constexpr std::uint16_t Channel2Port = 0x42;
constexpr std::uint16_t ControlPort = 0x43;
}  // namespace

std::uint8_t SpeakerPorts::In(std::uint16_t port) const {
  switch (port) {
    case GatePort:
      // The whole byte comes back as last written, so a read, a bit change and a write back keep
      // the other bits.
      return gate_;
    case Channel2Port:
      return divisorByte_;
    case ControlPort:
      return control_;
    default:
      return 0xFF;
  }
}

void SpeakerPorts::Out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case GatePort:
      gate_ = value;
      break;
    case Channel2Port:
      // One byte is held, not a pair: writing 34h then 12h leaves 12h for In.
      divisorByte_ = value;
      break;
    case ControlPort:
      // Leaves the divisor byte as it was.
      control_ = value;
      break;
    default:
      break;
  }
}

}  // namespace devices
