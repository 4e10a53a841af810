// SPDX-License-Identifier: MIT
// The video BIOS on a real PC: interrupt 10h with the four registers.
#include "platform/video_bios.h"

#include "platform/dos/real_mode.h"

namespace platform {

void CallVideoBios(BiosRegisters& registers) { dos::InterruptWithFour<0x10>(registers); }

}  // namespace platform
