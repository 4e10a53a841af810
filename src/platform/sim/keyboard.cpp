// SPDX-License-Identifier: MIT
// The simulated BIOS keyboard. Keys are scripted against the count of
// BiosKeyWaiting calls, the only thing a polling reader does repeatedly, so a
// test can say "this key arrives on the fifth poll" without any real time
// passing; a key that arrives goes into the PC's keyboard buffer.
#include "platform/keyboard.h"

#include <algorithm>
#include <deque>

#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_machine.h"

namespace sim {
namespace {

constexpr std::uint32_t DefaultPollLimit = 100000;

struct ScriptedKey {
  std::uint16_t word = 0;
  std::uint32_t fromPoll = 0;
  bool isBreak = false;
};

struct KeyScript {
  std::deque<ScriptedKey> pending;  // not yet arrived, in order of arrival
  std::uint32_t polls = 0;
  std::uint32_t idlePolls = 0;  // polls in a row with nothing left to arrive
  std::uint32_t pollLimit = DefaultPollLimit;
};

KeyScript& Script() {
  static KeyScript script;
  return script;
}

devices::KeyboardBuffer& Buffer() { return detail::Pc().keyboard; }

// A key arriving is the keyboard interrupt: the break key also raises the flag.
void Arrive(const ScriptedKey& key) {
  if (key.isBreak)
    Buffer().PressBreak();
  else
    Buffer().Put(key.word);
}

void ArriveDue() {
  auto& pending = Script().pending;
  while (!pending.empty() && pending.front().fromPoll <= Script().polls) {
    Arrive(pending.front());
    pending.pop_front();
  }
}

void Schedule(const ScriptedKey& key) {
  auto& pending = Script().pending;
  auto at =
      std::upper_bound(pending.begin(), pending.end(), key.fromPoll,
                       [](std::uint32_t poll, const ScriptedKey& k) { return poll < k.fromPoll; });
  pending.insert(at, key);
  ArriveDue();  // a key due by now is typed at once
}

std::uint16_t KeyWord(std::uint8_t character, std::uint8_t scanCode) {
  return static_cast<std::uint16_t>(scanCode << 8 | character);
}

}  // namespace

void ResetInput() {
  Script() = KeyScript{};
  Buffer() = devices::KeyboardBuffer{};
  detail::Pc().speaker = devices::SpeakerPorts{};
  const platform::TimeOfDay now = detail::Pc().clock.Now();
  detail::Pc().clock = devices::Clock{};
  detail::Pc().clock.Set(now);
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

std::uint32_t KeyPolls() { return Script().polls; }
std::size_t KeysWaiting() { return Buffer().Count(); }
std::size_t KeysScripted() { return Buffer().Count() + Script().pending.size(); }
bool BreakFlag() { return Buffer().BreakFlag(); }
void SetPollLimit(std::uint32_t polls) { Script().pollLimit = polls; }

}  // namespace sim

namespace platform {

bool BiosKeyWaiting() {
  auto& s = sim::Script();
  ++s.polls;
  sim::ArriveDue();
  const bool waiting = sim::Buffer().Count() != 0;
  sim::Record({sim::EventKind::KeyWaitingPoll, 0, 0, waiting ? 1u : 0u});
  s.idlePolls = s.pending.empty() && !waiting ? s.idlePolls + 1 : 0;
  if (s.idlePolls > s.pollLimit)
    throw sim::KeyboardStarved("the program polls for a key that never comes");
  return waiting;
}

// The BIOS would wait for the next key: it arrives now, whatever its poll.
std::uint16_t BiosReadKey() {
  auto& pending = sim::Script().pending;
  if (sim::Buffer().Count() == 0) {
    if (pending.empty())
      throw sim::KeyboardStarved("the program waits for a key and none is scripted");
    sim::Arrive(pending.front());
    pending.pop_front();
  }
  const std::uint16_t word = sim::Buffer().Take();
  sim::Record({sim::EventKind::KeyRead, 0, 0, word});
  return word;
}

bool BreakFlagSet() { return sim::Buffer().BreakFlag(); }
void ClearBreakFlag() { sim::Buffer().ClearBreakFlag(); }
void DiscardWaitingKeys() { sim::Buffer().Discard(); }

}  // namespace platform
