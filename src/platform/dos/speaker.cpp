// SPDX-License-Identifier: MIT
// The speaker's ports, reached with the processor's IN and OUT instructions.
#include "platform/speaker.h"

namespace platform {

std::uint8_t InSpeakerPort(std::uint16_t port) {
  std::uint8_t value;
  asm volatile("inb %%dx, %%al" : "=a"(value) : "d"(port));
  return value;
}

void OutSpeakerPort(std::uint16_t port, std::uint8_t value) {
  asm volatile("outb %%al, %%dx" : : "a"(value), "d"(port));
}

}  // namespace platform
