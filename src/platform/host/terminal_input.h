// SPDX-License-Identifier: MIT
#pragma once
// Terminal input bytes taken apart into PC keys, the break key and mouse
// reports, one event at a time from the front of the bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/host/terminal_mouse_report.h"

namespace host {

enum class InputKind : std::uint8_t {
  NeedMore,  ///< the bytes end inside a sequence; wait for more (never when `final`)
  Key,       ///< `key` is the PC key word (scan code high, character low)
  Break,     ///< Ctrl-C
  Mouse,     ///< `mouse` holds the report
  Dropped,   ///< bytes that stand for nothing the PC has
};

struct InputEvent {
  InputKind kind = InputKind::NeedMore;
  std::size_t length = 0;  ///< bytes used from the front; 0 only for NeedMore
  std::uint16_t key = 0;
  MouseReport mouse{};
};

/// The most bytes DecodeInput looks at: a sequence not ended within them is
/// taken as a cut one (Escape followed by ordinary bytes).
inline constexpr std::size_t LongestInputSequence = 32;

/// Decodes the first event in `bytes`, looking at no byte after the one that
/// ends it and at most LongestInputSequence bytes. With `final` the bytes are
/// all there will be for now, so an unfinished sequence is taken as Escape
/// followed by ordinary bytes instead of waiting. A sequence broken by a byte
/// that cannot stand in it is dropped up to that byte, which is read next on
/// its own. Empty `bytes` give NeedMore.
InputEvent DecodeInput(std::string_view bytes, bool final);

}  // namespace host
