// SPDX-License-Identifier: MIT
// The host PC's devices: the PC's device model powered on for the user's
// terminal, fed with the terminal's keys and mouse reports and read out for
// the terminal's screen.
#include "platform/host/emulated_devices.h"

#include <algorithm>

namespace host {
namespace {

constexpr int PixelsPerCell = 8;

// Built on the heap where it stays: a machine on the stack, even for a
// moment, would leave the stack as large as its video memory for the whole
// run.
devices::Machine* PoweredOn(const TerminalTraits& terminal) {
  // A terminal without colours gets the monochrome adapter's mode.
  const std::uint8_t mode = ModelFor(terminal) == ColourModel::Monochrome ? 7 : 3;
  auto* machine = new devices::Machine(devices::AdapterAnswer::First, mode, StartCell);
  // A terminal that cannot report the mouse has no driver at all.
  if (terminal.known && terminal.mouse) machine->mouse.Install();
  return machine;
}

// Built once, out of the way of every device access; a test may power it on
// for traits of its own first.
devices::Machine*& MachineSlot() {
  static devices::Machine* machine = nullptr;
  return machine;
}

devices::Machine& TheMachine() {
  devices::Machine*& machine = MachineSlot();
  if (machine == nullptr) machine = PoweredOn(HostTerminal());
  return *machine;
}

// The terminal numbers its buttons left, middle, right; the driver left,
// right, middle.
int DriverButton(int terminalButton) {
  switch (terminalButton) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return -1;
  }
}

}  // namespace

devices::Machine& Devices() { return TheMachine(); }

void PowerOnDevices() { PowerOnDevices(HostTerminal()); }

void PowerOnDevices(const TerminalTraits& terminal) {
  devices::Machine*& machine = MachineSlot();
  delete machine;
  machine = PoweredOn(terminal);
}

void TakeScreenSnapshot(ScreenSnapshot& snapshot) {
  const devices::VideoAdapter& video = Devices().video;
  const platform::ScreenAddress page = video.ShownPage();
  for (std::size_t i = 0; i < snapshot.cells.size(); ++i)
    snapshot.cells[i] =
        video.LoadWord({page.segment, static_cast<std::uint16_t>(page.offset + i * 2)});
  snapshot.monochrome = video.Mode() == 7;
  const devices::CursorPlace place = video.Cursor(video.Page());
  snapshot.cursor = {video.CursorVisible(), video.CursorIsBlock(), place.column, place.row};
}

bool ScreenChangedSinceStart() {
  const devices::VideoAdapter& video = Devices().video;
  const platform::ScreenAddress page = video.ShownPage();
  for (std::uint16_t i = 0; i < ScreenColumns * ScreenRows; ++i)
    if (video.LoadWord({page.segment, static_cast<std::uint16_t>(page.offset + i * 2)}) !=
        StartCell)
      return true;
  return false;
}

void PutKey(std::uint16_t key) { Devices().keyboard.Put(key); }

void PressBreakKey() { Devices().keyboard.PressBreak(); }

void FeedMouseReport(const MouseReport& report, int columnOffset, int rowOffset) {
  devices::MouseDriver& mouse = Devices().mouse;
  switch (report.action) {
    case MouseAction::Motion:
      mouse.MoveTo((report.column - 1 - columnOffset) * PixelsPerCell,
                   (report.row - 1 - rowOffset) * PixelsPerCell);
      break;
    case MouseAction::Press: {
      // A movement that the program has not read yet would hide the click
      // (the key reader lets a movement win over a click seen in the same
      // poll), so the click comes first: it acts where the program last saw
      // the pointer.
      const devices::MouseDriver::Point seen = mouse.LastSeen();
      mouse.MoveTo(seen.x, seen.y);
      mouse.Press(DriverButton(report.button));
      break;
    }
    case MouseAction::Release:
      mouse.Release(DriverButton(report.button));
      break;
    case MouseAction::Wheel:
      break;
  }
}

}  // namespace host
