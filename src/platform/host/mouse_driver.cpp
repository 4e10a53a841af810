// The host's mouse driver (interrupt 33h) fed by the terminal's mouse
// reports. A terminal that cannot report the mouse has no driver at all.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/host/emulated_devices.h"
#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_session.h"
#include "platform/mouse_driver.h"

namespace host {
namespace {

constexpr std::uint8_t kMouseInterrupt = 0x33;
// Where the vectors point: the driver's entry, and for every other interrupt
// the BIOS's bare return from interrupt.
constexpr platform::FarPointer kDriverEntry{0xC800, 0x0010};
constexpr platform::FarPointer kBareReturn{0xF000, 0xFF53};
constexpr std::uint8_t kFarJump = 0xEA, kInterruptReturn = 0xCF;

constexpr int kMaxX = ScreenColumns * 8 - 1, kMaxY = ScreenRows * 8 - 1;
constexpr int kButtons = 3;  // driver numbering: 0 left, 1 right, 2 middle

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct MouseState {
  Point pointer{kMaxX / 2 + 1, kMaxY / 2 + 1};
  Point seen = pointer;            // as last read (03h) or placed (04h)
  std::uint16_t down = 0;          // button bits: 1 left, 2 right, 4 middle
  std::uint16_t pressedSince = 0;  // pressed since the last 03h read
  std::array<std::uint16_t, kButtons> presses{}, releases{};
  std::array<Point, kButtons> lastPress{}, lastRelease{};
};

MouseState& Mouse() {
  static MouseState state;
  return state;
}

bool DriverInstalled() { return HostTerminal().known && HostTerminal().mouse; }

// The terminal numbers its buttons left, middle, right.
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

Point PixelOf(const MouseReport& report, int columnOffset, int rowOffset) {
  return {std::clamp((report.column - 1 - columnOffset) * 8, 0, kMaxX),
          std::clamp((report.row - 1 - rowOffset) * 8, 0, kMaxY)};
}

void Press(MouseState& m, int button) {
  // A movement that the program has not read yet would hide the click (the
  // key reader lets a movement win over a click seen in the same poll), so
  // the click comes first: it acts where the program last saw the pointer.
  m.pointer = m.seen;
  const auto bit = static_cast<std::uint16_t>(1 << button);
  m.down |= bit;
  m.pressedSince |= bit;
  if (m.presses[button] < 0xFFFF) ++m.presses[button];
  m.lastPress[button] = m.pointer;
}

void Release(MouseState& m, int button) {
  for (int b = 0; b < kButtons; ++b) {
    const auto bit = static_cast<std::uint16_t>(1 << b);
    if ((button != -1 && b != button) || (m.down & bit) == 0) continue;
    m.down &= static_cast<std::uint16_t>(~bit);
    if (m.releases[b] < 0xFFFF) ++m.releases[b];
    m.lastRelease[b] = m.pointer;
  }
}

void Reset(platform::MouseRegisters& r) {
  Mouse() = MouseState{};
  r.ax = 0xFFFF;
  r.bx = 2;
}

void ReadPositionAndButtons(platform::MouseRegisters& r) {
  ReadWaitingInput();
  MouseState& m = Mouse();
  // A press shows until it has been read once, however short the click.
  r.bx = static_cast<std::uint16_t>(m.down | m.pressedSince);
  m.pressedSince = 0;
  r.cx = static_cast<std::uint16_t>(m.pointer.x);
  r.dx = static_cast<std::uint16_t>(m.pointer.y);
  m.seen = m.pointer;
}

void PlacePointer(const platform::MouseRegisters& r) {
  MouseState& m = Mouse();
  // The driver reads the position as signed: FFFFh is -1, clipped to the
  // left or top edge, not the far one.
  m.pointer = {std::clamp<int>(static_cast<std::int16_t>(r.cx), 0, kMaxX),
               std::clamp<int>(static_cast<std::int16_t>(r.dx), 0, kMaxY)};
  m.seen = m.pointer;
}

// Functions 05h and 06h: the count of presses (releases) of one button since
// the last such question, which sets it back to 0.
void ButtonCount(platform::MouseRegisters& r, std::array<std::uint16_t, kButtons>& counts,
                 const std::array<Point, kButtons>& places) {
  const MouseState& m = Mouse();
  const int button = r.bx;
  r.ax = m.down;
  if (button < 0 || button >= kButtons) {
    r.bx = r.cx = r.dx = 0;
    return;
  }
  r.bx = counts[button];
  counts[button] = 0;
  r.cx = static_cast<std::uint16_t>(places[button].x);
  r.dx = static_cast<std::uint16_t>(places[button].y);
}

}  // namespace

void FeedMouseReport(const MouseReport& report, int columnOffset, int rowOffset) {
  MouseState& m = Mouse();
  switch (report.action) {
    case MouseAction::Motion:
      m.pointer = PixelOf(report, columnOffset, rowOffset);
      break;
    case MouseAction::Press:
      if (const int button = DriverButton(report.button); button >= 0) Press(m, button);
      break;
    case MouseAction::Release:
      Release(m, DriverButton(report.button));
      break;
    case MouseAction::Wheel:
      break;
  }
}

}  // namespace host

namespace platform {

void CallMouseDriver(MouseRegisters& registers) {
  if (!host::DriverInstalled()) return;
  host::MouseState& m = host::Mouse();
  switch (registers.ax) {
    case 0x0000:
      host::Reset(registers);
      break;
    case 0x0003:
      host::ReadPositionAndButtons(registers);
      break;
    case 0x0004:
      host::PlacePointer(registers);
      break;
    case 0x0005:
      host::ButtonCount(registers, m.presses, m.lastPress);
      break;
    case 0x0006:
      host::ButtonCount(registers, m.releases, m.lastRelease);
      break;
    default:
      break;
  }
}

FarPointer ReadInterruptVector(std::uint8_t number) {
  if (number != host::kMouseInterrupt) return host::kBareReturn;
  return host::DriverInstalled() ? host::kDriverEntry : FarPointer{};
}

std::uint8_t ReadCodeByte(FarPointer target) {
  const bool entry =
      target.segment == host::kDriverEntry.segment && target.offset == host::kDriverEntry.offset;
  return entry && host::DriverInstalled() ? host::kFarJump : host::kInterruptReturn;
}

}  // namespace platform
