// SPDX-License-Identifier: MIT
// Keys from the keyboard alone: typed characters, the extended key map at
// its group boundaries, dropped keys, the key hook and the idle hook.
#include <optional>

#include "input_fixture.h"

namespace qot::testing {
namespace {

using KeyboardCodesTest = InputTest;

// The sentinel is queued behind each key under test. Reading it back shows that the key before it
// was dropped.
constexpr char Sentinel = 'z';

TEST_F(KeyboardCodesTest, ExtendedKeyMapAtItsGroupBoundaries) {
  struct Case {
    std::uint8_t scan;
    std::optional<KeyCode> code;  // none: dropped, the next key is read
  };
  // Accepted scan codes up to 127 give scan + 128, so 15 gives 143 and 127 gives 255. Those from
  // 128 to 140 give scan + 6, so 128 gives 134 and 140 gives 146. The rows stand on both sides of
  // each gap, where a wrong bound would show.
  const Case cases[] = {
      {1, {}},    {3, {}},    {14, {}},  {15, 143}, {16, 144},  {25, 153},  {26, {}},   {29, {}},
      {30, 158},  {38, 166},  {39, {}},  {43, {}},  {44, 172},  {50, 178},  {51, {}},   {58, {}},
      {59, 187},  {68, 196},  {69, {}},  {70, {}},  {71, 199},  {73, 201},  {74, {}},   {75, 203},
      {76, {}},   {77, 205},  {78, {}},  {79, 207}, {127, 255}, {128, 134}, {132, 138}, {136, 142},
      {137, 143}, {140, 146}, {141, {}}, {200, {}}, {255, {}},
  };
  for (const Case c : cases) {
    // An accepted key leaves its sentinel unread, so each case needs an empty queue.
    SetUp();
    sim::QueueExtendedKey(c.scan);
    sim::QueueText(std::string(1, Sentinel));
    const KeyCode got = ReadKeyCode();
    if (c.code) {
      EXPECT_EQ(got, *c.code) << "scan code " << int(c.scan);
      EXPECT_TRUE(SpecialKey) << "scan code " << int(c.scan);
      EXPECT_EQ(sim::KeysScripted(), 1u) << "scan code " << int(c.scan) << ": the next key stays";
    } else {
      EXPECT_EQ(got, Sentinel) << "scan code " << int(c.scan) << " should be dropped";
      EXPECT_FALSE(SpecialKey);
    }
  }
}

// 15 + 128 and 137 + 6 are both 143, so a caller can't tell these two keys apart by code.
TEST_F(KeyboardCodesTest, ShiftTabAndCtrlF11ShareACode) {
  sim::QueueExtendedKey(15);
  sim::QueueExtendedKey(137);
  EXPECT_EQ(ReadKeyCode(), 143);
  EXPECT_EQ(ReadKeyCode(), 143);
}

TEST_F(KeyboardCodesTest, TypedCharactersComeBackUnchangedAndNotSpecial) {
  struct Case {
    std::uint8_t character, scan;
  };
  // Characters 128, 133 and 255 have the same values as the codes for pointer up, left click and
  // scan code 127. Only SpecialKey being false marks them as typed.
  for (const Case c : {Case{'a', 30}, Case{'a', 0}, Case{1, 0}, Case{13, 28}, Case{128, 0},
                       Case{133, 0}, Case{255, 0}}) {
    // Starting from true shows that the read clears the flag and doesn't merely leave it alone.
    SpecialKey = true;
    sim::QueueKey(c.character, c.scan);
    EXPECT_EQ(ReadKeyCode(), c.character);
    EXPECT_FALSE(SpecialKey) << "character " << int(c.character);
  }
}

TEST_F(KeyboardCodesTest, KeyWithCharacterAndScanBothZeroReadsAsCtrlC) {
  // What the break key leaves in the buffer; without the flag it is a typed 3.
  sim::QueueKey(0, 0);
  EXPECT_EQ(ReadKeyCode(), 3);
  EXPECT_FALSE(SpecialKey);
}

TEST_F(KeyboardCodesTest, ExtendedKeyIsSplitIntoZeroAndAPendingScanCode) {
  sim::QueueExtendedKey(59);
  ASSERT_TRUE(KeyAvailable());
  EXPECT_EQ(ReadKeyChar(), 0);
  // The count is taken between the two halves, so any BIOS poll made for the pending one would
  // raise it.
  const std::uint32_t polls = sim::KeyPolls();
  EXPECT_TRUE(KeyAvailable()) << "the second half counts as a waiting key";
  EXPECT_EQ(sim::KeyPolls(), polls) << "and is answered without asking the BIOS";
  EXPECT_EQ(ReadKeyChar(), 59);
  EXPECT_EQ(sim::EventsOf(sim::EventKind::KeyRead).size(), 1u);
  EXPECT_FALSE(KeyAvailable());
}

TEST_F(KeyboardCodesTest, ResetForgetsAPendingHalf) {
  sim::QueueExtendedKey(59);
  sim::QueueText("q");
  EXPECT_EQ(ReadKeyChar(), 0);
  // Without the reset the next read would return the pending 59 instead of 'q'.
  ResetKeyReader();
  EXPECT_EQ(ReadKeyChar(), 'q');
}

// The hook takes no arguments, so it counts in a variable at namespace scope, which each test
// using it must set to zero first.
int idleCalls = 0;
void CountIdle() { ++idleCalls; }

TEST_F(KeyboardCodesTest, IdleHookRunsOnEveryPollUntilAKeyWaits) {
  idleCalls = 0;
  IdleHook = CountIdle;
  // The key arrives at the fifth poll. The hook runs on that poll too, hence five calls and not
  // four.
  sim::QueueText("k", 5);
  EXPECT_EQ(ReadKeyCode(), 'k');
  EXPECT_EQ(idleCalls, 5);
  EXPECT_EQ(sim::KeyPolls(), 5u);
}

TEST_F(KeyboardCodesTest, IdleHookIsNotCalledWhileWaitingAfterADroppedKey) {
  idleCalls = 0;
  IdleHook = CountIdle;
  // The dropped key is found at the second poll. The read then waits for 'k' without polling, so
  // both counts stay at 2 although 'k' is due only at poll 9.
  sim::QueueExtendedKey(3, 2);
  sim::QueueText("k", 9);
  EXPECT_EQ(ReadKeyCode(), 'k');
  EXPECT_EQ(idleCalls, 2);
  EXPECT_EQ(sim::KeyPolls(), 2u);
}

// This records each code handed to the hook, so a second call or a call for a dropped key would
// show as an extra entry.
std::vector<KeyCode> hookSaw;
void ReplaceWithX(KeyCode& code) {
  hookSaw.push_back(code);
  code = 'X';
}

TEST_F(KeyboardCodesTest, KeyHookSeesTheFinalCodeOnceAndMayReplaceIt) {
  struct Case {
    std::uint8_t character, scan;
    std::optional<sim::MouseReading> mouse;  ///< a mouse, with this reading
    KeyCode seen;
    bool special;
  };
  // In the rows with a mouse reading the character and scan fields are not used.
  const Case cases[] = {
      {'a', 30, {}, 'a', false},
      {0, 59, {}, 187, true},
      {0, 0, AtCell(39, 12, 1), 133, true},  // a left click
      {0, 0, AtCell(39, 15), 129, true},     // the pointer moved down
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.mouse) {
      StartWithMouse();
      sim::QueueMouseReadings({*c.mouse});
    } else {
      sim::QueueExtendedKey(3);  // dropped: the hook must not see it
      sim::QueueKey(c.character, c.scan);
    }
    KeyHook = ReplaceWithX;  // after the start-up, which resets it
    hookSaw.clear();
    EXPECT_EQ(ReadKeyCode(), 'X') << +c.seen;
    EXPECT_EQ(hookSaw, std::vector<KeyCode>{c.seen});
    EXPECT_EQ(SpecialKey, c.special) << "SpecialKey follows the key, not the replaced code";
  }
}

TEST_F(KeyboardCodesTest, PollingWithNothingScriptedFailsInsteadOfHanging) {
  // The limit turns an endless wait into an exception after 50 polls. Both the code reader and the
  // character reader must run into it.
  sim::SetPollLimit(50);
  EXPECT_THROW(ReadKeyCode(), sim::KeyboardStarved);
  EXPECT_THROW(ReadKeyChar(), sim::KeyboardStarved);
}

}  // namespace
}  // namespace qot::testing
