// SPDX-License-Identifier: MIT
// The program's own life on DOS: the command tail from the program prefix,
// the break, Ctrl-C and device-error handlers, and the end through 4Ch.
#include "platform/program.h"

#include "platform/dos/dos_runtime.h"
#include "platform/dos/real_mode.h"

namespace {

constexpr std::uint8_t BreakKeyVector = 0x1B;
constexpr std::uint8_t CtrlCVector = 0x23;
constexpr std::uint8_t DeviceErrorVector = 0x24;

// The command tail in the prefix: a length byte at 80h, the text from 81h.
constexpr std::uintptr_t CommandTailOffset = 0x80;
constexpr std::uint8_t CommandTailMaximum = 127;

qot::ShortString<CommandTailMaximum> CommandTail;

struct Vector {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};
Vector SavedBreakKeyVector;
bool HandlersInstalled = false;

// DOS function 35h; ES comes back with the segment, so it is read out
// before ES is put back.
Vector GetVector(std::uint8_t number) {
  std::uint16_t segment;
  std::uint16_t offset;
  std::uint16_t ax = dos::Word(0x35, number);
  asm volatile(
      "push %%es\n\t"
      "int $0x21\n\t"
      "mov %%es, %%dx\n\t"
      "pop %%es"
      : "+a"(ax), "=b"(offset), "=d"(segment)
      :
      : "memory");
  return {segment, offset};
}

// DOS function 25h with DS:DX = the handler; DS is put back at once.
void SetVector(std::uint8_t number, Vector handler) {
  std::uint16_t ax = dos::Word(0x25, number);
  asm volatile(
      "push %%ds\n\t"
      "mov %[seg], %%ds\n\t"
      "int $0x21\n\t"
      "pop %%ds"
      : "+a"(ax)
      : "d"(handler.offset), [seg] "b"(handler.segment)
      : "memory");
}

std::uint16_t CodeSegment() {
  std::uint16_t segment;
  asm("mov %%cs, %0" : "=r"(segment));
  return segment;
}

void Install(std::uint8_t number, void (*handler)()) {
  SetVector(number, {CodeSegment(), dos::NearOffset(reinterpret_cast<const void*>(handler))});
}

}  // namespace

namespace dos {

void CaptureCommandTail() {
  const auto* tail = reinterpret_cast<const volatile std::uint8_t*>(CommandTailOffset);
  std::uint8_t length = tail[0];
  if (length > CommandTailMaximum) length = CommandTailMaximum;
  CommandTail.Clear();
  for (std::uint8_t i = 1; i <= length; ++i) CommandTail.Append(tail[i]);
}

}  // namespace dos

namespace platform {

qot::ShortString<255> ArgumentText() { return qot::ShortString<255>(CommandTail); }

// The command tail is all DOS gives: the viewer takes the name part of its
// second argument.
bool QuoteFileFromCommandLine(qot::ShortString<12>&, qot::ShortString<255>&) { return false; }

void InstallBreakHandlers() {
  SavedBreakKeyVector = GetVector(BreakKeyVector);
  Install(BreakKeyVector, DosBreakKeyHandler);
  // DOS puts 23h and 24h back from the program prefix when the program ends.
  Install(CtrlCVector, DosCtrlCHandler);
  Install(DeviceErrorVector, DosDeviceErrorHandler);
  HandlersInstalled = true;
}

void Terminate(std::uint8_t exitCode) {
  if (HandlersInstalled) SetVector(BreakKeyVector, SavedBreakKeyVector);
  dos::Registers r;
  r.ax = dos::Word(0x4C, exitCode);
  dos::Interrupt<0x21>(r);
  __builtin_unreachable();
}

void EndOnBreak() { Terminate(BreakExitCode); }

}  // namespace platform
