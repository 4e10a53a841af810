// SPDX-License-Identifier: MIT
#pragma once
// A quote file written back in the source format, as the viewer sees it.

#include <string>
#include <string_view>

#include "quote_file_reader.h"

namespace qotmake {

/// The header block of the source format for `header`: title and footer
/// (cut to 70 as the viewer shows them, UTF-8), frame and text colours,
/// one "key: value" line each.
std::string HeaderBlock(const FileHeader& header);

/// The source text (UTF-8) of `file`: a header block with all four keys,
/// then every quote the viewer can show (1..QuoteCount, at least one), with
/// its display lines cut as the viewer cuts them. Building the result gives
/// the file back for every file that build made. A file's lines are read as
/// meant (AsMeant).
std::string DumpQuoteFile(const QuoteFile& file);

}  // namespace qotmake
