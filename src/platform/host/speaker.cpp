// SPDX-License-Identifier: MIT
// The host's speaker ports: the PC's port values, kept; the terminal has no
// speaker to drive.
#include "platform/speaker.h"

#include "platform/host/emulated_devices.h"

namespace platform {

std::uint8_t InSpeakerPort(std::uint16_t port) { return host::Devices().speaker.In(port); }

void OutSpeakerPort(std::uint16_t port, std::uint8_t value) {
  host::Devices().speaker.Out(port, value);
}

}  // namespace platform
