// The terminal host's PC answers the device request table as the PC does: the
// same table the simulated PC answers, so a test that passes on the
// simulator holds on the terminal too. The host powers on as on an xterm
// (a VGA in colour, a mouse driver).
#include "support/device_requests.h"

#include <cstdlib>

#include "platform/host/emulated_devices.h"

namespace {

host::MouseReport At(host::MouseAction action, int button, int column, int row) {
  return {action, button, column + 1, row + 1};
}

// The terminal numbers its buttons left, middle, right.
int TerminalButton(int driverButton) { return driverButton == 0 ? 0 : driverButton == 1 ? 2 : 1; }

const device_requests::Hardware HostHardware = {
    [] {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("NO_COLOR");
      host::PowerOnDevices();
    },
    [](std::uint16_t key) { host::PutKey(key); },
    [] { host::PressBreakKey(); },
    [] { return host::Devices().keyboard.Count(); },
    [](int column, int row) {
      host::FeedMouseReport(At(host::MouseAction::Motion, -1, column, row), 0, 0);
    },
    [](int button, bool down) {
      const auto action = down ? host::MouseAction::Press : host::MouseAction::Release;
      host::FeedMouseReport(At(action, TerminalButton(button), 0, 0), 0, 0);
    },
};

TEST(TerminalPc, AnswersTheDeviceRequestsAsThePcDoes) {
  device_requests::ExpectPcAnswers(HostHardware);
}

}  // namespace
