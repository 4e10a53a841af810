// SPDX-License-Identifier: MIT
// The wait that ends the quote box, and the break key, which ends the whole
// program from inside any key read.
#include "input_fixture.h"

namespace qot::testing {
namespace {

using DismissTest = InputTest;

// Left and Right are the bits AtCell puts in a reading's button word: bit 0 and bit 1.
constexpr std::uint16_t Left = 1;
constexpr std::uint16_t Right = 2;

TEST_F(DismissTest, MovementCodesTypedOrFromTheMouseNeverEndTheWait) {
  StartWithMouse();
  // The first four readings give movement codes 129, 128, 131 and 130. The last one puts the
  // pointer back in the still zone, so the typed keys are reached.
  sim::QueueMouseReadings(
      {AtCell(39, 20), AtCell(39, 2), AtCell(70, 12), AtCell(2, 12), AtCell(39, 12)});
  // These are the same four codes, 128 to 131, typed as characters. The wait discards codes by
  // value, wherever they came from.
  sim::QueueText("\x80\x81\x82\x83", 6);
  sim::QueueText("ab", 6);
  WaitForDismissKey();
  EXPECT_EQ(sim::KeysScripted(), 1u) << "'a' ends the wait and 'b' stays";
}

TEST_F(DismissTest, WhatEndsTheWait) {
  struct Case {
    const char* what;
    void (*script)();
  };
  // Typed 127 and 132 lie just outside the discarded range 128 to 131. Ctrl+F11 reads as 143.
  const Case cases[] = {
      {"left click", [] { sim::QueueMouseReadings({AtCell(39, 12, Left)}); }},
      {"right click", [] { sim::QueueMouseReadings({AtCell(39, 12, Right)}); }},
      {"typed 132", [] { sim::QueueKey(132, 0); }},
      {"typed 127", [] { sim::QueueKey(127, 0); }},
      {"escape", [] { sim::QueueKey(27, 1); }},
      {"F1", [] { sim::QueueExtendedKey(59); }},
      {"Ctrl+F11, whose code lies above the mouse codes", [] { sim::QueueExtendedKey(137); }},
  };
  for (const Case& c : cases) {
    // A fresh PC for each case drops the 'z' the last one left, which would otherwise spoil the
    // count of one.
    SetUp();
    StartWithMouse();
    c.script();
    sim::QueueText("z", 3);
    WaitForDismissKey();
    EXPECT_EQ(sim::KeysScripted(), 1u) << c.what << " should end the wait";
  }
}

TEST_F(DismissTest, WorksFromTheKeyboardAloneWithoutAMouse) {
  StartAsARun();
  // Scan code 3 has no key code and is dropped, 129 is a movement code and is discarded, so 'q'
  // ends the wait and nothing is left.
  sim::QueueExtendedKey(3, 4);
  sim::QueueText("\x81q", 4);
  WaitForDismissKey();
  EXPECT_EQ(sim::KeysScripted(), 0u);
  EXPECT_TRUE(MouseFunctions().empty());
}

TEST_F(DismissTest, BreakKeyDuringTheWaitEndsTheProgramWith255) {
  for (const bool withMouse : {false, true}) {
    SetUp();
    if (withMouse) StartWithMouse();
    sim::QueueBreakKey(3);
    sim::QueueText("a", 3);  // waiting with the break key: discarded
    sim::QueueText("b", 9);  // not yet typed: kept
    try {
      WaitForDismissKey();
      ADD_FAILURE() << "the wait returned";
    } catch (const sim::ProgramExit& exit) {
      EXPECT_EQ(exit.code, 255);
    }
    EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{"^C"});
    EXPECT_FALSE(sim::BreakFlag());
    EXPECT_EQ(sim::KeysScripted(), 1u);
    EXPECT_EQ(sim::KeyPolls(), 3u) << "the poll that saw the break key's 0/0 ended the wait";
    const auto& events = sim::Events();
    // This check keeps the index size() - 2 below from wrapping round on a short log.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].kind, sim::EventKind::ConsoleLine);
    EXPECT_EQ(events.back().kind, sim::EventKind::Terminate);
  }
}

TEST_F(DismissTest, BreakIsTestedAfterReturningAPendingHalfToo) {
  sim::QueueExtendedKey(59);
  EXPECT_EQ(ReadKeyChar(), 0);
  // The first read returned the 0 and left 59 pending. The second read needs no new key, yet it
  // must still test the break flag and end the program.
  sim::QueueBreakKey(0);  // pressed now, while the scan code is pending
  ASSERT_TRUE(sim::BreakFlag());
  EXPECT_THROW(ReadKeyChar(), sim::ProgramExit);
  EXPECT_EQ(sim::ConsoleLines(), std::vector<std::string>{"^C"});
  EXPECT_EQ(sim::KeysScripted(), 0u);
}

}  // namespace
}  // namespace qot::testing
