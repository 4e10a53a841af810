// SPDX-License-Identifier: MIT
#pragma once
// The PC speaker's I/O ports: the gate (61h) and timer channel 2 (42h, and
// its control port 43h).

#include <cstdint>

namespace platform {

/// Reads an I/O port of the speaker (61h gate, 42h and 43h timer channel 2).
std::uint8_t InSpeakerPort(std::uint16_t port);
/// Writes an I/O port of the speaker (61h gate, 42h and 43h timer channel 2).
void OutSpeakerPort(std::uint16_t port, std::uint8_t value);

}  // namespace platform
