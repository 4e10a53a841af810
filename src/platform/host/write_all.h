#pragma once
// Writing every byte to a descriptor, as a signal handler may.

#include <cstddef>

namespace host {

/// Writes `count` bytes to `descriptor`, again after an interruption (EINTR)
/// or a full non-blocking descriptor (EAGAIN); stops at any other failure,
/// where nothing is left to report it to. Async-signal-safe.
void WriteAll(int descriptor, const char* bytes, std::size_t count);

}  // namespace host
