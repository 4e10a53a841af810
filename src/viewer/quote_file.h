// SPDX-License-Identifier: MIT
#pragma once
// The quote file's name, the test that it exists, and its signature.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/short_string.h"

namespace qot {

/// The DOS name of the quote file: the name part of argument 2 followed by
/// ".qot" (current directory), or the name the platform gives for the file its
/// command line names (platform::QuoteFileFromCommandLine).
extern ShortString<12> QuoteFileName;

/// The first 4 bytes of the quote file, once read.
extern std::array<std::uint8_t, 4> QuoteSignatureBuffer;
/// True once the signature bytes have been read into QuoteSignatureBuffer.
extern bool QuoteSignatureRead;

/// True when a directory search with attribute 3Fh finds an entry matching
/// the first 79 characters of `path` (wildcards match); a failed search
/// counts as not found.
bool PathExists(std::string_view path);

/// Opens QuoteFileName read-only, takes its size by seeks and reads its first
/// 4 bytes when it is longer than 4 bytes, then closes it. A failed call
/// ends the run through IoErrorReport (100 for a short read).
void ReadQuoteSignature();

/// True when the 4 bytes were read and are exactly the quote file signature.
bool SignatureMatches();

}  // namespace qot
