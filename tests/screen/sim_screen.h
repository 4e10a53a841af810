// SPDX-License-Identifier: MIT
#pragma once
// A freshly reset simulated PC with its display detected, and readable views
// of its text screen, shared by the screen writer and window stack tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"
#include "platform/sim/sim_video.h"
#include "screen/display.h"
#include "support/pc_fixture.h"

namespace qot::testing {

class SimScreen : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    Detect(3, sim::AdapterAnswer::First);
  }

  /// Detects the display anew for `mode` and `answer`, then forgets the events.
  static void Detect(std::uint8_t mode, sim::AdapterAnswer answer) {
    sim::SetVideoMode(mode);
    sim::SetAdapterAnswer(answer);
    DetectDisplay();
    sim::ClearEvents();
  }

  static std::uint16_t Segment() { return ScreenBase.segment; }
  static std::uint16_t CellAt(int column, int row) {
    return static_cast<std::uint16_t>(((row - 1) * 80 + (column - 1)) * 2);
  }
  static std::uint8_t CharAt(int column, int row) {
    return sim::PeekVideo(Segment(), CellAt(column, row));
  }
  static std::uint8_t AttrAt(int column, int row) {
    return sim::PeekVideo(Segment(), static_cast<std::uint16_t>(CellAt(column, row) + 1));
  }
  /// Characters of columns `from`..`to` of `row` as raw bytes.
  static std::string Chars(int row, int from = 1, int to = 80) {
    std::string out;
    for (int c = from; c <= to; ++c) out.push_back(static_cast<char>(CharAt(c, row)));
    return out;
  }
  static std::vector<std::uint8_t> Screen() { return sim::ScreenBytes(Segment()); }
  static std::string Shown() {
    return sim::RenderScreen(Segment()) + sim::RenderAttributes(Segment());
  }
  /// Byte offsets (within the page) at which two screens differ.
  static std::vector<int> Differences(const std::vector<std::uint8_t>& a,
                                      const std::vector<std::uint8_t>& b) {
    std::vector<int> out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i]) out.push_back(static_cast<int>(i));
    return out;
  }
};

/// A SimScreen whose page starts full of a varied pattern, so that any cell a
/// writer touches shows up as a change.
class PatternedScreen : public SimScreen {
 protected:
  void SetUp() override {
    SimScreen::SetUp();
    Refill();
  }
  /// Puts the starting pattern back.
  void Refill() {
    sim::FillScreenPattern(Segment(), 7);
    before_ = Screen();
  }
  /// Byte offsets changed since the pattern was put down.
  std::vector<int> Changed() const { return Differences(before_, Screen()); }

  std::vector<std::uint8_t> before_;
};

/// Checks that every screen access in the log sits inside its own retrace
/// wait: interrupts off, at least one status read, the one access, interrupts
/// on. Gives a description of the first breach, or an empty string.
inline std::string EveryAccessWaited() {
  const auto& events = sim::Events();
  int accesses = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto kind = events[i].kind;
    if (kind != sim::EventKind::ScreenStore && kind != sim::EventKind::ScreenLoad) continue;
    ++accesses;
    std::size_t j = i;
    int reads = 0;
    while (j > 0 && events[j - 1].kind == sim::EventKind::StatusPortRead) --j, ++reads;
    if (reads == 0 || j == 0 || events[j - 1].kind != sim::EventKind::InterruptsOff)
      return "access " + std::to_string(accesses) + " not preceded by interrupts off and a wait";
    if (i + 1 >= events.size() || events[i + 1].kind != sim::EventKind::InterruptsOn)
      return "access " + std::to_string(accesses) + " not followed by interrupts on";
  }
  return accesses == 0 ? "no screen access at all" : "";
}

}  // namespace qot::testing
