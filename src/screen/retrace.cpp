// SPDX-License-Identifier: MIT
// The retrace wait that guards each screen access on an adapter that shows
// snow when its memory is touched while it draws.
#include "screen/retrace.h"

namespace qot {

namespace {

constexpr std::uint8_t VerticalRetrace = 0x08;
constexpr std::uint8_t NotDrawing = 0x01;

}  // namespace

void RetraceWait() {
  std::uint8_t status = platform::ReadStatusPort();
  if (status & VerticalRetrace) return;
  // A horizontal retrace already under way may end before the store: let it pass.
  while (status & NotDrawing) {
    status = platform::ReadStatusPort();
    if (status & VerticalRetrace) return;
  }
  do {
    status = platform::ReadStatusPort();
  } while (!(status & NotDrawing));
}

}  // namespace qot
