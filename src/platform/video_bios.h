// SPDX-License-Identifier: MIT
#pragma once
// The video BIOS (interrupt 10h): one general call with the registers it takes
// and gives back.

#include <cstdint>

namespace platform {

struct BiosRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;

  constexpr std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
  constexpr std::uint8_t al() const { return static_cast<std::uint8_t>(ax); }
  constexpr std::uint8_t bh() const { return static_cast<std::uint8_t>(bx >> 8); }
  constexpr std::uint8_t bl() const { return static_cast<std::uint8_t>(bx); }
  constexpr std::uint8_t ch() const { return static_cast<std::uint8_t>(cx >> 8); }
  constexpr std::uint8_t cl() const { return static_cast<std::uint8_t>(cx); }
  constexpr std::uint8_t dh() const { return static_cast<std::uint8_t>(dx >> 8); }
  constexpr std::uint8_t dl() const { return static_cast<std::uint8_t>(dx); }

  constexpr void set_ah(std::uint8_t v) {
    ax = static_cast<std::uint16_t>((ax & 0x00FF) | (v << 8));
  }
  constexpr void set_al(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
  constexpr void set_bh(std::uint8_t v) {
    bx = static_cast<std::uint16_t>((bx & 0x00FF) | (v << 8));
  }
  constexpr void set_bl(std::uint8_t v) { bx = static_cast<std::uint16_t>((bx & 0xFF00) | v); }
  constexpr void set_ch(std::uint8_t v) {
    cx = static_cast<std::uint16_t>((cx & 0x00FF) | (v << 8));
  }
  constexpr void set_cl(std::uint8_t v) { cx = static_cast<std::uint16_t>((cx & 0xFF00) | v); }
  constexpr void set_dh(std::uint8_t v) {
    dx = static_cast<std::uint16_t>((dx & 0x00FF) | (v << 8));
  }
  constexpr void set_dl(std::uint8_t v) { dx = static_cast<std::uint16_t>((dx & 0xFF00) | v); }
};

/// Raises interrupt 10h with the registers and gives them back as the BIOS
/// leaves them.
void CallVideoBios(BiosRegisters& registers);

}  // namespace platform
