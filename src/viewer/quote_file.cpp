// SPDX-License-Identifier: MIT
// The signature read opens the file read-only: nothing is ever written, and
// a quote file with the read-only attribute must show like any other.
#include "viewer/quote_file.h"

#include "platform/dos_files.h"
#include "viewer/io_error_report.h"
#include "viewer/quote_file_format.h"

namespace qot {

// Looks a path up in the directory and loads the opening bytes of the quote file for comparison
// with the expected signature. QuoteFileName must be set before ReadQuoteSignature opens it.
// SignatureMatches then judges only the flag and buffer which that read left behind.
ShortString<12> QuoteFileName;
std::array<std::uint8_t, 4> QuoteSignatureBuffer{};
bool QuoteSignatureRead = false;

bool PathExists(std::string_view path) {
  const ShortString<79> searched(path);
  return platform::FindFirst(searched.View(), platform::AnyEntryAttribute);
}

void ReadQuoteSignature() {
  // Cleared first, so a file too short to be read makes SignatureMatches false whatever the buffer
  // holds.
  QuoteSignatureRead = false;
  platform::FileHandle handle = 0;
  CheckIo(platform::OpenFile(QuoteFileName.View(), platform::OpenMode::ReadOnly, handle),
          CallSite::SignatureOpen);
  std::uint32_t position = 0;
  std::uint32_t size = 0;
  CheckIo(platform::SeekFile(handle, platform::SeekOrigin::Current, 0, position),
          CallSite::SignatureSizeAskPosition);
  // Seeking 0 bytes from the end yields the size but moves the file pointer, so the saved position
  // must be restored before the read.
  CheckIo(platform::SeekFile(handle, platform::SeekOrigin::End, 0, size),
          CallSite::SignatureSizeSeekEnd);
  std::uint32_t back = 0;
  CheckIo(platform::SeekFile(handle, platform::SeekOrigin::Start,
                             static_cast<std::int32_t>(position), back),
          CallSite::SignatureSizeSeekBack);
  // Strictly longer: with 4 bytes the read is skipped, with 5 it happens.
  if (size > QuoteSignatureBuffer.size()) {
    std::uint16_t got = 0;
    const auto wanted = static_cast<std::uint16_t>(QuoteSignatureBuffer.size());
    CheckIo(platform::ReadFile(handle, QuoteSignatureBuffer.data(), wanted, got),
            CallSite::SignatureRead);
    if (got < wanted) IoErrorReport(ShortByteRead, CallSite::SignatureRead);
    QuoteSignatureRead = true;
  }
  CheckIo(platform::CloseFile(handle), CallSite::SignatureClose);
}

bool SignatureMatches() { return QuoteSignatureRead && QuoteSignatureBuffer == QuoteSignature; }

}  // namespace qot
