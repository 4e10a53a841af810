// SPDX-License-Identifier: MIT
#pragma once
// The one reset every test of core code stands on: a fresh simulated PC and
// a core that has not started, so no test passes because another ran first.

#include <gtest/gtest.h>

#include "input/key_char.h"
#include "input/key_reader.h"
#include "input/mouse.h"
#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"
#include "platform/sim/sim_video.h"
#include "screen/display.h"
#include "viewer/quote_file.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "viewer/quote_selection.h"
#include "viewer/text_file.h"
#include "windows/cursor.h"
#include "windows/window_errors.h"
#include "windows/window_stack.h"

namespace qot::testing {

/// Procedures a start-up must replace: called at all, they fail the test.
inline void IdleHookNotStarted() { ADD_FAILURE() << "IdleHook used before the key input started"; }
inline void KeyHookNotStarted(KeyCode&) {
  ADD_FAILURE() << "KeyHook used before the key input started";
}

/// Closes the windows a test left open (their blocks go back to the heap),
/// resets every part of the simulated PC, and puts every core variable where
/// a program has it before its start-ups: what a start-up sets holds a value
/// that start-up replaces (no display detected, colour and snow settings the
/// wrong way round, no mouse, hooks that fail the test, a key click, window
/// error settings not yet made), everything else its initial value.
inline void ResetPcAndCore() {
  VirtualScreenNo = 0;
  ActiveScreen = ScreenBase;
  StopOnWindowError = false;
  while (WindowDepth > 0) CloseWindow();

  sim::ResetProgram();
  sim::ResetDos();
  sim::ResetVideo();
  sim::ResetMemory();
  sim::ResetInput();

  ScreenBase = ActiveScreen = {};
  ColourDisplay = false;
  SnowCheck = true;

  for (VirtualScreen*& slot : VirtualScreens) slot = nullptr;
  for (WindowRecord*& slot : WindowStack) slot = nullptr;
  LastWindowError = -1;
  StopOnWindowError = true;
  ShadowColour = 0;

  MousePresent = false;
  MouseRowThreshold = 0;
  MouseColThreshold = 0;
  IdleHook = IdleHookNotStarted;
  KeyHook = KeyHookNotStarted;
  KeyClick = true;
  SpecialKey = false;
  DropPendingHalfKey();

  QuoteFileName.Clear();
  QuoteSignatureBuffer = {};
  QuoteSignatureRead = false;
  QuoteHeader = {};
  QuoteLines = {};
  LineCount = BoxWidth = LongestLine = LinePad = 0;
  QuoteBox = {};
  RandomSeed = 0;
  QuoteIndex = 0;
  LineBuffer.Clear();
  sim::ClearEvents();
}

/// A test on a fresh simulated PC with a core that has not started.
class PcTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPcAndCore(); }
};

}  // namespace qot::testing
