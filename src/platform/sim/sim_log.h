// SPDX-License-Identifier: MIT
#pragma once
// The simulated PC's record of what the program asked of it, in order, so a
// test can assert on the sequence of requests (a status read before each
// store, no mouse call without a mouse, ...).

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class EventKind : std::uint8_t {
  VideoBios,       ///< a = AX, b = BX, c = CX, d = DX as sent
  StatusPortRead,  ///< a = value read
  InterruptsOff,
  InterruptsOn,
  ScreenStore,       ///< a = segment, b = offset, c = value, d = width (1 or 2)
  ScreenLoad,        ///< a = segment, b = offset, d = width
  SpeakerPortIn,     ///< a = port, c = value
  SpeakerPortOut,    ///< a = port, c = value
  MouseCall,         ///< a = AX, b = BX, c = CX, d = DX as sent
  KeyWaitingPoll,    ///< c = 1 when a key was waiting
  KeyRead,           ///< c = the key word (scan << 8 | char)
  WaitMilliseconds,  ///< a = milliseconds
  ConsoleLine,
  StdOutChar,  ///< c = byte
  Terminate,   ///< c = exit code
  BreakHandlersInstalled,
  ConsoleStarted,
  DosCall,  ///< a = function number (4Eh, 3Dh, 42h, 3Fh, 3Eh, 2Ch)
};

struct Event {
  EventKind kind;
  std::uint32_t a = 0, b = 0, c = 0, d = 0;
};

/// Every event since the last ClearEvents, oldest first.
const std::vector<Event>& Events();
/// Appends one event.
void Record(const Event& event);
/// Forgets every event.
void ClearEvents();
/// The events of one kind, oldest first.
std::vector<Event> EventsOf(EventKind kind);

/// Thrown by platform::Terminate so a test can catch the end of the program.
struct ProgramExit {
  std::uint8_t code;
};

}  // namespace sim
