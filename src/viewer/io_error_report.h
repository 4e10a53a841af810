// SPDX-License-Identifier: MIT
#pragma once
// The stop after a failed file operation: the run-time error line on standard
// output and the end of the program with the error number as exit code.

#include <cstdint>

#include "platform/dos_files.h"

namespace qot {

/// A place in the program, shown as SSSS:OOOO in the error line.
struct CodeLocation {
  std::uint16_t segment;
  std::uint16_t offset;
};

/// The places whose file operations are checked; each names one call.
namespace CallSite {
inline constexpr CodeLocation SignatureOpen{0x0000, 0x0121};
inline constexpr CodeLocation SignatureSizeAskPosition{0x0000, 0x013C};
inline constexpr CodeLocation SignatureSizeSeekEnd{0x0000, 0x0157};
inline constexpr CodeLocation SignatureSizeSeekBack{0x0000, 0x0172};
inline constexpr CodeLocation SignatureRead{0x0000, 0x0198};
inline constexpr CodeLocation SignatureClose{0x0000, 0x01B3};
inline constexpr CodeLocation HeaderOpen{0x0000, 0x0255};
inline constexpr CodeLocation HeaderRead{0x0000, 0x0270};
inline constexpr CodeLocation ReopenClose{0x0000, 0x0314};
inline constexpr CodeLocation ReopenOpen{0x0000, 0x032F};
inline constexpr CodeLocation HeaderReread{0x0000, 0x034A};
inline constexpr CodeLocation QuoteRead{0x0000, 0x0371};
inline constexpr CodeLocation QuoteClose{0x0000, 0x0398};
}  // namespace CallSite

/// Error number given when a byte read delivers fewer bytes than asked.
inline constexpr platform::DosError ShortByteRead = 100;

/// Writes "Runtime error NNN at SSSS:OOOO." CR LF to standard output, one
/// character at a time (NNN: the number's last three decimal digits), and
/// ends the program with the number's low 8 bits as exit code.
[[noreturn]] void IoErrorReport(platform::DosError error, CodeLocation where);

/// Does nothing for 0; any other number stops the run through IoErrorReport.
inline void CheckIo(platform::DosError error, CodeLocation where) {
  if (error != 0) IoErrorReport(error, where);
}

}  // namespace qot
