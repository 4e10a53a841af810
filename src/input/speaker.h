// SPDX-License-Identifier: MIT
#pragma once
// The PC speaker through its gate and timer channel 2, and the key click.

#include <cstdint>

namespace qot {

/// With KeyClick on: a 5 ms burst at 50 Hz through the speaker; otherwise nothing.
void ClickSound();

/// Switches the speaker on at `hertz`; 18 Hz or less changes nothing.
void SpeakerTone(std::uint16_t hertz);

/// Closes the speaker gate.
void SpeakerOff();

}  // namespace qot
