// SPDX-License-Identifier: MIT
#pragma once
// xterm mouse reports: the SGR form `ESC [ < b ; x ; y M|m` and the older
// X10 form `ESC [ M b x y` with each value as one byte + 32.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

enum class MouseAction : std::uint8_t { Press, Release, Motion, Wheel };

struct MouseReport {
  MouseAction action = MouseAction::Motion;
  int button = -1;  ///< 0 left, 1 middle, 2 right; -1 none or not known (X10 release)
  int column = 1;   ///< terminal column, 1-based
  int row = 1;      ///< terminal row, 1-based
  constexpr bool operator==(const MouseReport&) const = default;
};

enum class MouseDecodeStatus : std::uint8_t {
  NotMouse,    ///< the bytes do not start a mouse report
  Incomplete,  ///< a mouse report has begun but not ended
  Malformed,   ///< a mouse report prefix followed by bytes that do not fit
  Decoded,
};

struct MouseDecode {
  MouseDecodeStatus status = MouseDecodeStatus::NotMouse;
  std::size_t length = 0;  ///< bytes the report takes (Decoded only)
  MouseReport report{};
};

/// Decodes the mouse report at the front of `bytes`.
MouseDecode DecodeMouseReport(std::string_view bytes);

}  // namespace host
