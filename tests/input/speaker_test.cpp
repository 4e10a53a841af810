// SPDX-License-Identifier: MIT
// The speaker ports and the key click: what goes to ports 61h, 43h and 42h,
// and that a click sounds once for every key taken from the keyboard.
#include "input_fixture.h"

namespace qot::testing {
namespace {

using SpeakerTest = InputTest;

struct PortAccess {
  bool write;
  std::uint32_t port, value;
  // Equality over all three fields lets a whole log be compared with an expected list, order
  // included.
  bool operator==(const PortAccess&) const = default;
};

// The test framework uses this to print a mismatch readably, with both port and value in
// hexadecimal.
std::ostream& operator<<(std::ostream& out, const PortAccess& p) {
  return out << (p.write ? "out " : "in ") << std::hex << p.port << "h=" << p.value;
}

std::vector<PortAccess> PortLog() {
  std::vector<PortAccess> out;
  for (const sim::Event& e : sim::Events()) {
    // Speaker events carry the port in a and the byte in c. Waits and other events are left out,
    // so tests of timing must look at the full log.
    if (e.kind == sim::EventKind::SpeakerPortIn) out.push_back({false, e.a, e.c});
    if (e.kind == sim::EventKind::SpeakerPortOut) out.push_back({true, e.a, e.c});
  }
  return out;
}

TEST_F(SpeakerTest, ToneSwitchesOnOnceAndSetsTheDivisorLowByteFirst) {
  sim::SetSpeakerGate(0x30);  // other bits of the port are kept
  SpeakerTone(1000);          // 1193181 div 1000 = 1193 = 04A9h
  SpeakerTone(50);            // 23863 = 5D37h, gate already open
  // The first tone finds the gate closed, sets its two low bits (30h becomes 33h) and sends the
  // control byte to 43h before the divisor. The second finds the gate open and sends only its
  // divisor, 37h and then 5Dh.
  const std::vector<PortAccess> expected = {
      {false, 0x61, 0x30}, {true, 0x61, 0x33},  {true, 0x43, 0xB6}, {true, 0x42, 0xA9},
      {true, 0x42, 0x04},  {false, 0x61, 0x33}, {true, 0x42, 0x37}, {true, 0x42, 0x5D},
  };
  EXPECT_EQ(PortLog(), expected);
  sim::ClearEvents();
  SpeakerOff();
  EXPECT_EQ(PortLog(), (std::vector<PortAccess>{{false, 0x61, 0x33}, {true, 0x61, 0x30}}));
}

TEST_F(SpeakerTest, EitherGateBitSetCountsAsAlreadyOn) {
  // With either bit set, the tone writes neither port 61h nor port 43h and sends only the two
  // divisor bytes.
  for (std::uint8_t gate : {std::uint8_t{0x01}, std::uint8_t{0x02}}) {
    SetUp();
    sim::SetSpeakerGate(gate);
    SpeakerTone(19);  // the lowest tone: divisor 62799 = F54Fh
    EXPECT_EQ(PortLog(), (std::vector<PortAccess>{
                             {false, 0x61, gate}, {true, 0x42, 0x4F}, {true, 0x42, 0xF5}}));
  }
}

TEST_F(SpeakerTest, ToneOf18HertzOrLessChangesNothing) {
  // 1193181 div 18 is 66287, too large for the 16-bit divisor, while 19 still fits. A tone of 0
  // would divide by zero.
  SpeakerTone(18);
  SpeakerTone(0);
  EXPECT_TRUE(PortLog().empty());
}

TEST_F(SpeakerTest, ClickIsAFiveMillisecondBurstThenSilence) {
  KeyClick = true;
  ClickSound();
  EXPECT_EQ(sim::ElapsedMilliseconds(), 5u);
  EXPECT_EQ(sim::SpeakerGate(), 0);
  const auto log = PortLog();
  // The ten accesses are five for a first tone that opens the gate, three for the 50 Hz tone and
  // two for closing the gate, so entries 6 and 7 are the 50 Hz divisor.
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[6], (PortAccess{true, 0x42, 0x37})) << "50 Hz is the tone that sounds";
  EXPECT_EQ(log[7], (PortAccess{true, 0x42, 0x5D}));
  // The wait lies between the last divisor byte and closing the gate.
  const auto& events = sim::Events();
  const auto wait = std::find_if(events.begin(), events.end(), [](const sim::Event& e) {
    return e.kind == sim::EventKind::WaitMilliseconds;
  });
  ASSERT_NE(wait, events.end());
  EXPECT_EQ(std::prev(wait)->c, 0x5Du);
  EXPECT_EQ(std::next(wait)->kind, sim::EventKind::SpeakerPortIn);
}

TEST_F(SpeakerTest, ClickOffMakesNoSound) {
  sim::QueueText("a");
  ReadKeyCode();
  ClickSound();
  EXPECT_TRUE(PortLog().empty());
  EXPECT_EQ(sim::ElapsedMilliseconds(), 0u);
}

TEST_F(SpeakerTest, ClickSoundsOncePerKeyReadIncludingDroppedKeys) {
  KeyClick = true;
  // Scan codes 3 and 141 are dropped and 59 is F1, so the first call takes three keys at 5 ms
  // each.
  sim::QueueExtendedKey(3);
  sim::QueueExtendedKey(141);
  sim::QueueExtendedKey(59);
  sim::QueueText("x");
  EXPECT_EQ(ReadKeyCode(), 187);
  EXPECT_EQ(sim::ElapsedMilliseconds(), 15u) << "two dropped keys and F1";
  EXPECT_EQ(ReadKeyCode(), 'x');
  EXPECT_EQ(sim::ElapsedMilliseconds(), 20u);
}

TEST_F(SpeakerTest, MouseCodesMakeNoClick) {
  KeyClick = true;
  StartWithMouse();
  // StartWithMouse runs StartKeyInput, which turns the click off, so it must be turned on again
  // here. Otherwise the silence below would prove nothing.
  KeyClick = true;
  sim::QueueMouseReadings({AtCell(39, 20)});
  EXPECT_EQ(ReadKeyCode(), 129);
  EXPECT_TRUE(PortLog().empty());
}

}  // namespace
}  // namespace qot::testing
