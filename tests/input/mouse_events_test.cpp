// SPDX-License-Identifier: MIT
// The key reader with a mouse, after a run's start-up (thresholds 1 row and
// 3 columns): click codes with their pause and drained press counts, the
// movement tests and their order, and how mouse and keyboard meet in one poll.
#include <optional>

#include "input_fixture.h"

namespace qot::testing {
namespace {

// These are single bits of the button word and can be combined, so left and middle together are 5.
constexpr std::uint16_t Left = 1;
constexpr std::uint16_t Right = 2;
constexpr std::uint16_t Middle = 4;

class MouseEventsTest : public InputTest {
 protected:
  // Tests that loop over cases call this again, which gives each one a fresh PC with a mouse
  // already started. StartWithMouse ends by clearing the event log, so the driver calls of the
  // start-up are not counted.
  void SetUp() override {
    InputTest::SetUp();
    StartWithMouse();
  }
  // Counts the calls of driver function 5, the press query, for one button: 0 is left and 1 is
  // right. These are button numbers, not the bits above.
  static std::size_t PressQueries(std::uint32_t button) {
    std::size_t n = 0;
    for (const sim::Event& e : sim::EventsOf(sim::EventKind::MouseCall))
      if (e.a == 0x0005 && e.b == button) ++n;
    return n;
  }
};

TEST_F(MouseEventsTest, EveryCallPutsThePointerBackOnTheCentreFirst) {
  sim::QueueMouseReadings({AtCell(70, 2)});
  sim::QueueText("ab", 1);
  ReadKeyCode();
  ReadKeyCode();
  const auto calls = sim::EventsOf(sim::EventKind::MouseCall);
  ASSERT_GE(calls.size(), 4u);
  // Function 4 places the pointer and function 3 reads it, so each of the two calls places once
  // and then reads once.
  EXPECT_EQ(MouseFunctions(), (std::vector<std::uint32_t>{4, 3, 4, 3}));
  // The centre is cell (40, 13) counted from 1, and its last pixel is 40 * 8 - 1 = 319 across and
  // 13 * 8 - 1 = 103 down.
  EXPECT_EQ(calls[0].c, 319u);
  EXPECT_EQ(calls[0].d, 103u);
}

TEST_F(MouseEventsTest, ClickCodes) {
  struct Case {
    const char* what;
    std::uint16_t bits;
    std::optional<KeyCode> code;  // none: no click, the waiting key is read
  };
  // Only the low two bits count, and just one of them may be set. Left and middle is 5, whose low
  // bits are 1, a left click; left and right is 3, which is no click.
  const Case cases[] = {
      {"left", Left, 133},
      {"right", Right, 132},
      {"left and right", Left | Right, {}},
      {"middle only", Middle, {}},
      {"left and middle", Left | Middle, 133},
      {"right and a high bit", Right | 0x0100, 132},
  };
  for (const Case& c : cases) {
    SetUp();
    sim::QueueMouseReadings({AtCell(39, 12, c.bits)});
    sim::QueueText("k", 2);
    const KeyCode got = ReadKeyCode();
    EXPECT_EQ(got, c.code.value_or('k')) << c.what;
    EXPECT_EQ(SpecialKey, c.code.has_value()) << c.what;
    EXPECT_EQ(sim::ElapsedMilliseconds(), c.code ? 200u : 0u) << c.what;
  }
}

TEST_F(MouseEventsTest, ClickPausesThenDrainsThePressCountOfThatButtonOnly) {
  sim::AddMousePresses(0, 2);  // presses before this one are drained too
  sim::AddMousePresses(1, 1);
  sim::QueueMouseReadings({AtCell(39, 12, Left)});
  EXPECT_EQ(ReadKeyCode(), 133);
  // The two presses added above and the click itself make three. The first query reports them and
  // empties the count, and the second finds none and ends the draining.
  EXPECT_EQ(PressQueries(0), 2u) << "the count of three, then the false answer";
  EXPECT_EQ(PressQueries(1), 0u);
  EXPECT_EQ(sim::MousePressCount(0), 0u);
  EXPECT_EQ(sim::MousePressCount(1), 1u);
  // The pause comes before the draining.
  const auto& events = sim::Events();
  const auto wait = std::find_if(events.begin(), events.end(), [](const sim::Event& e) {
    return e.kind == sim::EventKind::WaitMilliseconds;
  });
  ASSERT_NE(wait, events.end());
  EXPECT_EQ(wait->a, 200u);
  EXPECT_EQ(std::next(wait)->kind, sim::EventKind::MouseCall);
  EXPECT_EQ(std::next(wait)->a, 0x0005u);
}

TEST_F(MouseEventsTest, ButtonHeldDownClicksAgainOnTheNextCall) {
  sim::QueueMouseReadings({AtCell(39, 12, Right)});  // and stays down
  EXPECT_EQ(ReadKeyCode(), 132);
  // Clearing the log doesn't turn back the clock, so the time below is the sum of both pauses,
  // while the press queries are those of the second call alone.
  sim::ClearEvents();
  EXPECT_EQ(ReadKeyCode(), 132);
  EXPECT_EQ(sim::ElapsedMilliseconds(), 400u);
  EXPECT_EQ(PressQueries(1), 1u) << "the count was drained by the first call";
}

TEST_F(MouseEventsTest, MovementThresholdsOfARun) {
  struct Case {
    std::uint16_t col, row;
    std::optional<KeyCode> code;  // none: no movement, the waiting key is read
  };
  // Rows 12 to 14 and columns 37 to 43 count as still. The zone lies round 13 and 40, the centre
  // counted from 1, while readings count from 0. Row 15 is 2 away, more than the threshold of 1,
  // and column 44 is 4 away, more than 3; row 14 and column 43 only equal their thresholds.
  const Case cases[] = {
      {39, 12, {}},  {39, 15, 129}, {39, 14, {}},  {39, 13, {}}, {39, 11, 128},
      {39, 0, 128},  {39, 24, 129}, {44, 12, 131}, {43, 12, {}}, {37, 12, {}},
      {36, 12, 130}, {0, 12, 130},  {79, 12, 131},
  };
  for (const Case c : cases) {
    SetUp();
    sim::QueueMouseReadings({AtCell(c.col, c.row)});
    sim::QueueText("k", 2);
    EXPECT_EQ(ReadKeyCode(), c.code.value_or('k')) << "column " << c.col << ", row " << c.row;
    EXPECT_EQ(sim::ElapsedMilliseconds(), 0u);
  }
}

TEST_F(MouseEventsTest, VerticalMovementIsTestedFirst) {
  struct Case {
    std::uint16_t col, row;
    KeyCode code;
  };
  // Each position is past both thresholds, so the code returned shows which test comes first.
  for (const Case c :
       {Case{44, 15, 129}, Case{36, 15, 129}, Case{44, 11, 128}, Case{36, 11, 128}}) {
    SetUp();
    sim::QueueMouseReadings({AtCell(c.col, c.row)});
    EXPECT_EQ(ReadKeyCode(), c.code) << "column " << c.col << ", row " << c.row;
  }
}

TEST_F(MouseEventsTest, MovementReplacesAClickOfTheSamePollAfterThePause) {
  // The click is handled in full, with its pause and its drained count, but the caller gets only
  // the movement code.
  sim::QueueMouseReadings({AtCell(39, 15, Left)});
  EXPECT_EQ(ReadKeyCode(), 129);
  EXPECT_EQ(sim::ElapsedMilliseconds(), 200u);
  EXPECT_EQ(PressQueries(0), 2u);
}

TEST_F(MouseEventsTest, MouseEventWinsThePollAndTheWaitingKeyWaitsForTheNextCall) {
  sim::QueueText("q", 1);
  // The second reading has the button up. Were it still down, the next call would click again and
  // not reach 'q'.
  sim::QueueMouseReadings({AtCell(39, 12, Left), AtCell(39, 12)});
  EXPECT_EQ(ReadKeyCode(), 133);
  EXPECT_TRUE(SpecialKey);
  EXPECT_EQ(sim::KeysWaiting(), 1u);
  EXPECT_EQ(ReadKeyCode(), 'q');
  EXPECT_FALSE(SpecialKey);
}

TEST_F(MouseEventsTest, KeyboardIsAskedOnThePollThatFoundAMouseEvent) {
  sim::QueueMouseReadings({AtCell(39, 20)});
  EXPECT_EQ(ReadKeyCode(), 129);
  EXPECT_EQ(sim::KeyPolls(), 1u);
}

TEST_F(MouseEventsTest, PollsUntilTheMouseMoves) {
  // One reading is used per poll. The second and third lie inside the still zone, and only column
  // 36 is far enough from 40.
  sim::QueueMouseReadings({AtCell(39, 12), AtCell(40, 13), AtCell(41, 14), AtCell(36, 12)});
  EXPECT_EQ(ReadKeyCode(), 130);
  EXPECT_EQ(sim::KeyPolls(), 4u);
}

TEST_F(MouseEventsTest, ClickAfterADroppedKeyIsNotSeenByThatCall) {
  sim::QueueExtendedKey(3, 1);
  sim::QueueText("x", 1);
  // The first poll finds the key that is dropped, and the call then waits on the keyboard alone,
  // so the click stays unread until the next call.
  sim::QueueMouseReadings({AtCell(39, 12), AtCell(39, 12, Left)});
  EXPECT_EQ(ReadKeyCode(), 'x');
  EXPECT_EQ(MouseFunctions(), (std::vector<std::uint32_t>{4, 3}));
  EXPECT_EQ(ReadKeyCode(), 133) << "the next call sees it";
}

TEST_F(MouseEventsTest, NoDriverCallWithoutAMouse) {
  struct Case {
    const char* what;
    void (*install)();
    std::size_t startUpCalls;
  };
  // The count is of calls made by detection itself: only a real handler is called, once, for the
  // reset.
  const Case cases[] = {
      {"null vector", [] {}, 0},
      {"bare return", [] { sim::SetBareReturnVector(); }, 0},
      {"reset answers 0", [] { sim::InstallMouseDriver(0); }, 1},
  };
  for (const Case& c : cases) {
    // The base set-up is named on purpose, because this class's own would install a working mouse.
    InputTest::SetUp();
    c.install();
    StartKeyInput();
    EXPECT_FALSE(MousePresent) << c.what;
    EXPECT_EQ(MouseFunctions().size(), c.startUpCalls) << c.what;
    sim::ClearEvents();
    // The dropped key, the read of 'a' and the wait that takes 'b' cover the reader's paths, and
    // none of them may call the driver.
    sim::QueueExtendedKey(3, 3);
    sim::QueueText("ab", 4);
    EXPECT_EQ(ReadKeyCode(), 'a');
    WaitForDismissKey();
    EXPECT_TRUE(MouseFunctions().empty()) << c.what;
  }
}

}  // namespace
}  // namespace qot::testing
