#pragma once
// The simulated display's state, shared by the BIOS and the video memory.

#include <array>
#include <cstdint>
#include <deque>

#include "platform/sim/sim_video.h"

namespace sim::detail {

/// Physical video memory from B000:0000h to B800:FFFFh, so that the two
/// segments overlap as on the PC (B000:8000h is B800:0000h).
inline constexpr std::uint32_t VideoBytes = 0x18000;

/// Status reads with no screen access between them after which the port throws.
inline constexpr std::uint32_t MaxReadsInARow = 1000000;

struct VideoState {
  std::uint8_t mode = 3;
  AdapterAnswer adapter = AdapterAnswer::None;
  std::uint8_t page = 0;
  BiosCursor cursor;
  std::deque<std::uint8_t> statusScript;
  std::uint8_t statusDefault = 0x09;
  bool interruptsOn = true;
  std::uint32_t readsInARow = 0;
  std::array<std::uint8_t, VideoBytes> memory{};
};

VideoState& Video();

/// Index into VideoState::memory of segment:offset, or -1 outside B000h/B800h.
long VideoIndex(std::uint16_t segment, std::uint16_t offset);

}  // namespace sim::detail
