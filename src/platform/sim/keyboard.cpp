// The simulated BIOS keyboard, break flag, millisecond clock and speaker
// ports. Keys are scripted against the count of BiosKeyWaiting calls, the
// only thing a polling reader does repeatedly, so a test can say "this key
// arrives on the fifth poll" without any real time passing.
#include "platform/keyboard.h"

#include <algorithm>
#include <deque>

#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace sim {
namespace {

constexpr std::uint32_t DefaultPollLimit = 100000;

struct ScriptedKey {
  std::uint16_t word = 0;
  std::uint32_t fromPoll = 0;
  bool isBreak = false;
  bool arrived = false;
};

struct KeyboardState {
  std::deque<ScriptedKey> keys;  // in order of arrival
  std::uint32_t polls = 0;
  std::uint32_t idlePolls = 0;  // polls in a row with nothing left to arrive
  std::uint32_t pollLimit = DefaultPollLimit;
  bool breakFlag = false;
  std::uint32_t elapsed = 0;
  std::uint8_t gate = 0;
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

// A key arriving is the keyboard interrupt: the break key also raises the flag.
void Arrive(ScriptedKey& key) {
  if (key.arrived) return;
  key.arrived = true;
  if (key.isBreak) State().breakFlag = true;
}

void ArriveDue() {
  for (ScriptedKey& key : State().keys) {
    if (key.fromPoll > State().polls) break;
    Arrive(key);
  }
}

void Schedule(const ScriptedKey& key) {
  auto& keys = State().keys;
  auto at =
      std::upper_bound(keys.begin(), keys.end(), key.fromPoll,
                       [](std::uint32_t poll, const ScriptedKey& k) { return poll < k.fromPoll; });
  keys.insert(at, key);
  ArriveDue();  // a key due by now is typed at once
}

std::uint16_t KeyWord(std::uint8_t character, std::uint8_t scanCode) {
  return static_cast<std::uint16_t>(scanCode << 8 | character);
}

}  // namespace

void ResetInput() {
  State() = KeyboardState{};
  ResetMouseDriver();
}

void QueueKey(std::uint8_t character, std::uint8_t scanCode, std::uint32_t fromPoll) {
  Schedule({KeyWord(character, scanCode), fromPoll});
}

void QueueText(const std::string& text, std::uint32_t fromPoll) {
  for (char c : text) QueueKey(static_cast<std::uint8_t>(c), 0, fromPoll);
}

void QueueExtendedKey(std::uint8_t scanCode, std::uint32_t fromPoll) {
  QueueKey(0, scanCode, fromPoll);
}

void QueueBreakKey(std::uint32_t fromPoll) { Schedule({0, fromPoll, true}); }

std::uint32_t KeyPolls() { return State().polls; }

std::size_t KeysWaiting() {
  return static_cast<std::size_t>(std::count_if(State().keys.begin(), State().keys.end(),
                                                [](const ScriptedKey& k) { return k.arrived; }));
}

std::size_t KeysScripted() { return State().keys.size(); }
bool BreakFlag() { return State().breakFlag; }
void SetPollLimit(std::uint32_t polls) { State().pollLimit = polls; }
std::uint32_t ElapsedMilliseconds() { return State().elapsed; }
std::uint8_t SpeakerGate() { return State().gate; }
void SetSpeakerGate(std::uint8_t value) { State().gate = value; }

}  // namespace sim

namespace platform {

bool BiosKeyWaiting() {
  auto& s = sim::State();
  ++s.polls;
  sim::ArriveDue();
  const bool waiting = !s.keys.empty() && s.keys.front().arrived;
  sim::Record({sim::EventKind::KeyWaitingPoll, 0, 0, waiting ? 1u : 0u});
  s.idlePolls = s.keys.empty() ? s.idlePolls + 1 : 0;
  if (s.idlePolls > s.pollLimit)
    throw sim::KeyboardStarved("the program polls for a key that never comes");
  return waiting;
}

std::uint16_t BiosReadKey() {
  auto& s = sim::State();
  if (s.keys.empty())
    throw sim::KeyboardStarved("the program waits for a key and none is scripted");
  sim::ScriptedKey key = s.keys.front();
  s.keys.pop_front();
  sim::Arrive(key);
  sim::Record({sim::EventKind::KeyRead, 0, 0, key.word});
  return key.word;
}

bool BreakFlagSet() { return sim::State().breakFlag; }
void ClearBreakFlag() { sim::State().breakFlag = false; }

void DiscardWaitingKeys() {
  auto& keys = sim::State().keys;
  std::erase_if(keys, [](const sim::ScriptedKey& k) { return k.arrived; });
}

void WaitMilliseconds(std::uint16_t milliseconds) {
  sim::State().elapsed += milliseconds;
  sim::Record({sim::EventKind::WaitMilliseconds, milliseconds});
}

std::uint8_t InSpeakerPort(std::uint16_t port) {
  // Only the gate holds a value worth reading; the timer ports read as 0.
  const std::uint8_t value = port == 0x61 ? sim::State().gate : 0;
  sim::Record({sim::EventKind::SpeakerPortIn, port, 0, value});
  return value;
}

void OutSpeakerPort(std::uint16_t port, std::uint8_t value) {
  if (port == 0x61) sim::State().gate = value;
  sim::Record({sim::EventKind::SpeakerPortOut, port, 0, value});
}

}  // namespace platform
