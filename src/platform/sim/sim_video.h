// SPDX-License-Identifier: MIT
#pragma once
// Test controls for the simulated display: the video mode, which adapter
// request answers, the status port's script, the BIOS cursor, the video
// memory at segments B000h and B800h and the heap of the window stack.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/video_adapter.h"

namespace sim {

/// The first of the three adapter requests that answers (each later one
/// answers too): none, service 1Ch (a VGA), service 12h/32h, service 12h/10h (an EGA).
using AdapterAnswer = devices::AdapterAnswer;

/// Mode 3, no adapter answer, page 0, every cursor at 0,0 with shape 06h/07h,
/// zeroed video memory, interrupts on, an empty status script with default
/// 09h (vertical retrace).
void ResetVideo();

/// Sets the mode number as another program would have left it: the screen,
/// the page and the cursors stay.
void SetVideoMode(std::uint8_t mode);
std::uint8_t VideoMode();
void SetAdapterAnswer(AdapterAnswer answer);
/// Shows page `page` (0..7), as service 05h does.
void SetDisplayPage(std::uint8_t page);

/// The BIOS cursor of the page shown, as requests 03h/02h/01h see it: 0-based
/// row and column, start (CH) and end (CL) scan line registers as last set.
struct BiosCursor {
  std::uint8_t row = 0, column = 0, ch = 6, cl = 7;
  bool operator==(const BiosCursor&) const = default;
};
void SetBiosCursor(const BiosCursor& cursor);
BiosCursor GetBiosCursor();

/// Values the status port gives, one per read, before it falls back to the
/// default. A million reads with no screen access between them throw
/// std::logic_error rather than hang a wait that a script never ends.
void ScriptStatusPort(const std::vector<std::uint8_t>& values);
void SetStatusPortDefault(std::uint8_t value);
/// Whether interrupts are switched on now.
bool InterruptsEnabled();

/// Video memory by segment:offset without logging (0 outside B000h/B800h;
/// B000:8000h is B800:0000h, as on the PC).
std::uint8_t PeekVideo(std::uint16_t segment, std::uint16_t offset);
void PokeVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
/// The 4,000 bytes of the 80 x 25 page at segment:0000h.
std::vector<std::uint8_t> ScreenBytes(std::uint16_t segment = 0xB800);
/// Fills the page at `segment` with a varied pattern derived from `seed`.
void FillScreenPattern(std::uint16_t segment, std::uint32_t seed);
/// The page as 25 lines of 80 characters (box lines drawn as + - = |, blocks as
/// #, other non-ASCII bytes as '.'), each line ending in '\n'.
std::string RenderScreen(std::uint16_t segment = 0xB800);
/// The page's attributes as 25 lines of 80 two-digit hex values.
std::string RenderAttributes(std::uint16_t segment = 0xB800);

/// The window stack's heap: `bytes` free in all; LargestFreeBlock gives what
/// is left of it. Blocks still held are freed and forgotten; releasing one
/// later counts as a fault.
void ResetMemory(std::uint32_t bytes = 600000);
/// Sets the free memory left, leaving the blocks held.
void SetFreeMemory(std::uint32_t bytes);
/// Blocks handed out and not given back, and their bytes.
std::size_t BlocksHeld();
std::uint32_t BytesHeld();
/// Misuse seen by the heap (an allocation above the largest free block, a
/// release of an unknown block or with a different size); empty when none.
const std::vector<std::string>& MemoryFaults();

}  // namespace sim
