// The simulated video BIOS: the requests the program issues, each logged with
// its registers as sent, answered from the scriptable display state.
#include "platform/video_bios.h"

#include "platform/sim/sim_log.h"
#include "platform/sim/video_state.h"

namespace sim {
namespace {

using platform::BiosRegisters;

bool Answers(AdapterAnswer request) {
  const AdapterAnswer first = detail::Video().adapter;
  return first != AdapterAnswer::None && first <= request;
}

void AdapterInformation(BiosRegisters& r) {
  if (!Answers(AdapterAnswer::Third)) return;
  // An EGA with colour monitor and 256 KiB: BH 0, BL 3, CX its switch settings.
  r.set_bh(0);
  r.set_bl(3);
  r.cx = 0x0009;
}

void ReadCharacterAndAttribute(BiosRegisters& r) {
  detail::VideoState& v = detail::Video();
  const std::uint16_t segment = v.mode == 7 ? 0xB000 : 0xB800;
  const auto offset = static_cast<std::uint16_t>((v.cursor.row * 80 + v.cursor.column) * 2);
  r.set_al(PeekVideo(segment, offset));
  r.set_ah(PeekVideo(segment, static_cast<std::uint16_t>(offset + 1)));
}

// Setting a mode clears its page to grey blanks and homes the cursor, unless
// bit 7 of AL asks to keep the screen.
void SetMode(std::uint8_t al) {
  detail::VideoState& v = detail::Video();
  v.mode = al & 0x7F;
  v.cursor.row = v.cursor.column = 0;
  if (al & 0x80) return;
  const std::uint16_t segment = v.mode == 7 ? 0xB000 : 0xB800;
  for (std::uint16_t offset = 0; offset < 4000; offset = static_cast<std::uint16_t>(offset + 2)) {
    PokeVideo(segment, offset, ' ');
    PokeVideo(segment, static_cast<std::uint16_t>(offset + 1), 0x07);
  }
}

void Answer(BiosRegisters& r) {
  detail::VideoState& v = detail::Video();
  switch (r.ah()) {
    case 0x00:
      SetMode(r.al());
      break;
    case 0x01:
      v.cursor.ch = r.ch();
      v.cursor.cl = r.cl();
      break;
    case 0x02:
      v.cursor.row = r.dh();
      v.cursor.column = r.dl();
      break;
    case 0x03:
      r.set_dh(v.cursor.row);
      r.set_dl(v.cursor.column);
      r.set_ch(v.cursor.ch);
      r.set_cl(v.cursor.cl);
      break;
    case 0x08:
      ReadCharacterAndAttribute(r);
      break;
    case 0x0F:
      r.set_al(v.mode);
      r.set_ah(v.mode <= 1 ? 40 : 80);
      r.set_bh(v.page);
      break;
    case 0x12:
      if (r.bl() == 0x32 && Answers(AdapterAnswer::Second)) r.set_al(0x12);
      if (r.bl() == 0x10) AdapterInformation(r);
      break;
    case 0x1C:
      if (Answers(AdapterAnswer::First)) r.set_al(0x1C);
      break;
    default:
      break;
  }
}

}  // namespace
}  // namespace sim

namespace platform {

void CallVideoBios(BiosRegisters& registers) {
  sim::Record({sim::EventKind::VideoBios, registers.ax, registers.bx, registers.cx, registers.dx});
  sim::Answer(registers);
}

}  // namespace platform
