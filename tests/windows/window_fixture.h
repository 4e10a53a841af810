// SPDX-License-Identifier: MIT
#pragma once
// A simulated PC after the window stack's start-up, its page patterned; every
// window a test leaves open is closed again afterwards.

#include "../screen/sim_screen.h"
#include "windows/cursor.h"
#include "windows/window_errors.h"
#include "windows/window_stack.h"

namespace qot::testing {

class WindowScreen : public PatternedScreen {
 protected:
  void SetUp() override {
    PatternedScreen::SetUp();
    StartWindowStack();
    sim::ClearEvents();
  }
  void TearDown() override {
    VirtualScreenNo = 0;
    ActiveScreen = ScreenBase;
    StopOnWindowError = false;
    while (WindowDepth > 0) CloseWindow();
    EXPECT_EQ(sim::BlocksHeld(), 0u) << "blocks left on the heap";
    EXPECT_TRUE(sim::MemoryFaults().empty()) << sim::MemoryFaults().front();
  }
};

}  // namespace qot::testing
