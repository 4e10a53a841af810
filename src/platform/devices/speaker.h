// SPDX-License-Identifier: MIT
#pragma once
// The speaker's ports: the gate at 61h and timer channel 2 (divisor bytes at
// 42h, the control word at 43h). Nothing sounds; the values are kept.

#include <cstdint>

namespace devices {

class SpeakerPorts {
 public:
  /// 61h gives the gate, 42h the last divisor byte written, 43h the control
  /// word; any other port reads as FFh (nothing answers there).
  std::uint8_t In(std::uint16_t port) const;
  /// Keeps the value written to 61h, 42h or 43h; other ports ignore it.
  void Out(std::uint16_t port, std::uint8_t value);

  std::uint8_t Gate() const { return gate_; }

 private:
  std::uint8_t gate_ = 0;
  std::uint8_t control_ = 0;
  std::uint8_t divisorByte_ = 0;
};

}  // namespace devices
