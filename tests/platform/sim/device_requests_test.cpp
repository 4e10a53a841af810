// SPDX-License-Identifier: MIT
// The simulated PC answers the device request table as the PC does.
#include "support/device_requests.h"

#include "platform/sim/sim_input.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/sim_video.h"

namespace {

// Binds the shared request table to the simulator: each lambda sets up, drives or queries one part
// of the simulated PC, and the test hands the whole set to the table's checks.
const device_requests::Hardware SimHardware = {
    [] {
      sim::ResetVideo();
      sim::SetAdapterAnswer(sim::AdapterAnswer::First);
      sim::ResetInput();
      sim::InstallMouseDriver();
    },
    [](std::uint16_t key) {
      // The low byte goes first and the high byte second: 0x1E61 is queued as 0x61, 0x1E.
      sim::QueueKey(static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8));
    },
    [] { sim::QueueBreakKey(); },
    [] { return sim::KeysWaiting(); },
    [] { return platform::BiosReadKey(); },
    [](int column, int row) {
      sim::SetMousePixels(static_cast<std::uint16_t>(column * 8),
                          static_cast<std::uint16_t>(row * 8));
    },
    [](int button, bool down) {
      // Only this button's bit changes, so others stay held: with bits 1, pressing button 1 gives
      // 3, and releasing button 0 then leaves 2.
      const auto bit = static_cast<std::uint16_t>(1u << button);
      const std::uint16_t bits = sim::MouseState().buttons;
      sim::SetMouseButtons(down ? static_cast<std::uint16_t>(bits | bit)
                                : static_cast<std::uint16_t>(bits & ~bit));
    },
    []() -> const devices::VideoAdapter& { return sim::detail::Pc().video; },
    [](devices::AdapterAnswer answer) { sim::SetAdapterAnswer(answer); },
};

TEST(SimulatedPc, AnswersTheDeviceRequestsAsThePcDoes) {
  device_requests::ExpectPcAnswers(SimHardware);
}

}  // namespace
