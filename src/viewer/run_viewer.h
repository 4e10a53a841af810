// SPDX-License-Identifier: MIT
#pragma once
// The program's entry: start-ups, command line, quote file, the quote box.

namespace qot {

/// Runs the viewer once from start to end; never returns. Exit code 0 on
/// every ordinary path, the DOS error number after a failed file operation.
[[noreturn]] void RunViewer();

}  // namespace qot
