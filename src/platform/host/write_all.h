// SPDX-License-Identifier: MIT
#pragma once
// Writing a whole buffer to a descriptor, as the terminal and the console
// need it, from ordinary code and from signal handlers alike.

#include <cstddef>

namespace host {

/// Writes `length` bytes from `data` to `descriptor`, going on after an
/// interrupted or partial write; false when a write fails (the rest is then
/// not written). Async-signal-safe.
bool WriteAll(int descriptor, const char* data, std::size_t length);

}  // namespace host
