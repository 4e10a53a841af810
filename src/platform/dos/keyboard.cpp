// SPDX-License-Identifier: MIT
// The keyboard through BIOS interrupt 16h and the break flag that the
// interrupt 1Bh handler sets.
#include "platform/keyboard.h"

#include "platform/dos/dos_runtime.h"
#include "platform/dos/real_mode.h"

namespace platform {

bool BiosKeyWaiting() {
  // Service 01h answers in the zero flag and leaves the waiting key in AX.
  bool none;
  std::uint16_t ax = dos::Word(0x01, 0);
  asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none) : : "memory");
  return !none;
}

std::uint16_t BiosReadKey() {
  dos::Registers r;
  r.ax = dos::Word(0x00, 0);
  dos::Interrupt<0x16>(r);
  return r.ax;
}

bool BreakFlagSet() { return DosBreakFlag != 0; }

void ClearBreakFlag() { DosBreakFlag = 0; }

void DiscardWaitingKeys() {
  while (BiosKeyWaiting()) BiosReadKey();
}

}  // namespace platform
