// SPDX-License-Identifier: MIT
// The simulated screen memory, status port and interrupt switch: every
// access logged, the memory the display device's, the status port scripted.
#include "platform/screen_memory.h"

#include <stdexcept>

#include "platform/sim/sim_log.h"
#include "platform/sim/sim_machine.h"

namespace platform {

namespace {

// The sum wraps within 16 bits and the segment is never carried into: offset FFFEh plus 4 gives
// 0002h in the same segment.
std::uint16_t Next(ScreenAddress a, std::uint16_t by) {
  return static_cast<std::uint16_t>(a.offset + by);
}

devices::VideoAdapter& Video() { return sim::detail::Pc().video; }

// A screen access ends a run of status reads.
void Accessed() { sim::detail::Status().readsInARow = 0; }

}  // namespace

std::uint8_t LoadScreenByte(ScreenAddress address) {
  Accessed();
  // The event is recorded before the memory is read and its value field stays 0, so the log shows
  // where a load went but not what it returned.
  sim::Record({sim::EventKind::ScreenLoad, address.segment, address.offset, 0, 1});
  return Video().Load(address);
}

std::uint16_t LoadScreenWord(ScreenAddress address) {
  Accessed();
  sim::Record({sim::EventKind::ScreenLoad, address.segment, address.offset, 0, 2});
  return Video().LoadWord(address);
}

void StoreScreenByte(ScreenAddress address, std::uint8_t value) {
  Accessed();
  sim::Record({sim::EventKind::ScreenStore, address.segment, address.offset, value, 1});
  Video().Store(address, value);
}

void StoreScreenWord(ScreenAddress address, std::uint16_t value) {
  Accessed();
  // One word is one event of width 2, not two byte events; tests that count stores depend on this.
  sim::Record({sim::EventKind::ScreenStore, address.segment, address.offset, value, 2});
  Video().StoreWord(address, value);
}

// Goes through LoadScreenWord for each word, so a copy of 3 words logs three loads at offsets 0, 2
// and 4 from the source. A count of 0 touches nothing and leaves the run of status reads unbroken.
void CopyWordsFromScreen(ScreenAddress source, std::uint16_t* destination, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    destination[i] =
        LoadScreenWord({source.segment, Next(source, static_cast<std::uint16_t>(i * 2))});
}

void CopyWordsToScreen(const std::uint16_t* source, ScreenAddress destination,
                       std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i)
    StoreScreenWord({destination.segment, Next(destination, static_cast<std::uint16_t>(i * 2))},
                    source[i]);
}

std::uint8_t ReadStatusPort() {
  auto& status = sim::detail::Status();
  // A script that never signals a retrace would hang the wait; fail instead.
  if (++status.readsInARow > sim::detail::MaxReadsInARow)
    throw std::logic_error("status port read a million times without a screen access");
  std::uint8_t value = status.fallback;
  if (!status.values.empty()) {
    value = status.values.front();
    status.values.pop_front();
  }
  sim::Record({sim::EventKind::StatusPortRead, value});
  return value;
}

// The switch is a plain flag, not a nesting count: one EnableInterrupts undoes two calls of this.
void DisableInterrupts() {
  sim::detail::Pc().interruptsEnabled = false;
  sim::Record({sim::EventKind::InterruptsOff});
}

void EnableInterrupts() {
  sim::detail::Pc().interruptsEnabled = true;
  sim::Record({sim::EventKind::InterruptsOn});
}

}  // namespace platform
