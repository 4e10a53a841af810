// SPDX-License-Identifier: MIT
// The PC speaker through its gate (port 61h) and timer channel 2, and the key
// click built on it.
#include "input/speaker.h"

#include "input/key_reader.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace qot {

namespace {

constexpr std::uint16_t GatePort = 0x61;
constexpr std::uint16_t TimerControlPort = 0x43;
constexpr std::uint16_t TimerChannel2Port = 0x42;
constexpr std::uint8_t SpeakerBits = 0x03;  // timer 2 gate and speaker data
constexpr std::uint8_t SquareWaveOnChannel2 = 0xB6;
constexpr std::uint32_t TimerClockHertz = 1193181;
constexpr std::uint16_t LowestTone = 18;  // below 19 Hz the divisor does not fit 16 bits

constexpr std::uint16_t ClickFirstTone = 1000;
constexpr std::uint16_t ClickTone = 50;
constexpr std::uint16_t ClickMilliseconds = 5;

}  // namespace

void SpeakerTone(std::uint16_t hertz) {
  if (hertz <= LowestTone) return;
  const std::uint8_t gate = platform::InSpeakerPort(GatePort);
  // The timer mode is set only when switching on, so a new tone while one
  // sounds changes the pitch without restarting the channel.
  if ((gate & SpeakerBits) == 0) {
    platform::OutSpeakerPort(GatePort, static_cast<std::uint8_t>(gate | SpeakerBits));
    platform::OutSpeakerPort(TimerControlPort, SquareWaveOnChannel2);
  }
  const auto divisor = static_cast<std::uint16_t>(TimerClockHertz / hertz);
  platform::OutSpeakerPort(TimerChannel2Port, static_cast<std::uint8_t>(divisor & 0xFF));
  platform::OutSpeakerPort(TimerChannel2Port, static_cast<std::uint8_t>(divisor >> 8));
}

void SpeakerOff() {
  const std::uint8_t gate = platform::InSpeakerPort(GatePort);
  platform::OutSpeakerPort(GatePort, static_cast<std::uint8_t>(gate & ~SpeakerBits));
}

void ClickSound() {
  if (!KeyClick) return;
  // The 1000 Hz setting is overwritten at once: what sounds is the 50 Hz burst.
  SpeakerTone(ClickFirstTone);
  SpeakerTone(ClickTone);
  platform::WaitMilliseconds(ClickMilliseconds);
  SpeakerOff();
}

}  // namespace qot
