// SPDX-License-Identifier: MIT
#pragma once
// A clean simulated PC and key input for each test, with helpers for the
// start-up a run does and for the pixels of a text cell.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "input/key_char.h"
#include "input/key_reader.h"
#include "input/mouse.h"
#include "input/speaker.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"
#include "support/pc_fixture.h"

namespace qot::testing {

class InputTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    ResetKeyReader();
  }

  /// The key input's part of a run's start-up: StartKeyInput, then the wider
  /// column threshold the program sets once everything has started.
  static void StartAsARun() {
    StartKeyInput();
    MouseColThreshold = 3;
    sim::ClearEvents();
  }

  /// Start-up with a mouse driver that answers its reset.
  static void StartWithMouse() {
    sim::InstallMouseDriver();
    StartAsARun();
  }

  /// A reading with the pointer inside 0-based cell (col, row).
  static sim::MouseReading AtCell(std::uint16_t col, std::uint16_t row, std::uint16_t buttons = 0) {
    return {static_cast<std::uint16_t>(col * 8 + 3), static_cast<std::uint16_t>(row * 8 + 5),
            buttons};
  }

  /// The function numbers (AX) of the driver calls made, in order.
  static std::vector<std::uint32_t> MouseFunctions() {
    std::vector<std::uint32_t> out;
    for (const sim::Event& e : sim::EventsOf(sim::EventKind::MouseCall)) out.push_back(e.a);
    return out;
  }
};

}  // namespace qot::testing
