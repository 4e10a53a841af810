// SPDX-License-Identifier: MIT
// The simulated video BIOS: each request logged with its registers as sent,
// then answered by the PC's display device.
#include "platform/video_bios.h"

#include "platform/sim/sim_log.h"
#include "platform/sim/sim_machine.h"

namespace platform {

void CallVideoBios(BiosRegisters& registers) {
  sim::Record({sim::EventKind::VideoBios, registers.ax, registers.bx, registers.cx, registers.dx});
  sim::detail::Pc().video.CallBios(registers);
}

}  // namespace platform
