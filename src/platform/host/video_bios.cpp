// SPDX-License-Identifier: MIT
// The host's video BIOS: the PC's display device answers every request.
#include "platform/video_bios.h"

#include "platform/host/emulated_devices.h"

namespace platform {

void CallVideoBios(BiosRegisters& registers) { host::Devices().video.CallBios(registers); }

}  // namespace platform
