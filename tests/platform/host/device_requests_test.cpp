// SPDX-License-Identifier: MIT
// The terminal host's PC answers the device request table as the PC does: the
// same table the simulated PC answers, so a test that passes on the
// simulator holds on the terminal too. The host powers on as on an xterm
// (a VGA in colour, a mouse driver).
#include "support/device_requests.h"

#include "platform/host/emulated_devices.h"
#include "terminal_model.h"

namespace {

host::MouseReport At(host::MouseAction action, int button, int column, int row) {
  return {action, button, column + 1, row + 1};
}

// The terminal numbers its buttons left, middle, right.
int TerminalButton(int driverButton) { return driverButton == 0 ? 0 : driverButton == 1 ? 2 : 1; }

const device_requests::Hardware HostHardware = {
    [] { host::PowerOnDevices(host::testing::XtermTraits()); },
    [](std::uint16_t key) { host::PutKey(key); },
    [] { host::PressBreakKey(); },
    [] { return host::Devices().keyboard.Count(); },
    // The keyboard BIOS's read shows the screen first, which takes a terminal.
    [] { return host::Devices().keyboard.Take(); },
    [](int column, int row) {
      host::FeedMouseReport(At(host::MouseAction::Motion, -1, column, row), 0, 0);
    },
    [](int button, bool down) {
      const auto action = down ? host::MouseAction::Press : host::MouseAction::Release;
      host::FeedMouseReport(At(action, TerminalButton(button), 0, 0), 0, 0);
    },
    []() -> const devices::VideoAdapter& { return host::Devices().video; },
    [](devices::AdapterAnswer answer) { host::Devices().video.SetAnswer(answer); },
};

TEST(TerminalPc, AnswersTheDeviceRequestsAsThePcDoes) {
  device_requests::ExpectPcAnswers(HostHardware);
}

}  // namespace
