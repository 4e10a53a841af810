// SPDX-License-Identifier: MIT
#pragma once
// The PC's devices together, as one backend powers them on. The simulated
// PC and the terminal PC each own one Machine and wrap it: the simulator with
// its scripts and call log, the terminal with its input and its screen.

#include "platform/devices/clock.h"
#include "platform/devices/keyboard_buffer.h"
#include "platform/devices/mouse_driver.h"
#include "platform/devices/speaker.h"
#include "platform/devices/video_adapter.h"

namespace devices {

struct Machine {
  /// Powers on with a display built from `answer`, `mode` and `fill` (see
  /// VideoAdapter) where it stands, not copied: its memory is large; every
  /// other device as it starts.
  explicit Machine(AdapterAnswer answer = AdapterAnswer::First, std::uint8_t mode = 3,
                   std::uint16_t fill = BlankCell)
      : video(answer, mode, fill) {}

  VideoAdapter video;
  KeyboardBuffer keyboard;
  MouseDriver mouse;
  Clock clock;
  SpeakerPorts speaker;
  bool interruptsEnabled = true;  ///< the processor's interrupt flag
};

}  // namespace devices
