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

/// The source text (UTF-8) of the quote file `data`: a header block with all
/// four keys, then every quote the viewer can show (1..QuoteCount, at least
/// one), with its display lines cut as the viewer cuts them. Building the
/// result gives `data` back for every file that build made. A file with
/// line feeds but no carriage return is read with its line feeds as line
/// ends, as its writer meant, though the viewer reads it as one line. Throws
/// InputError (naming `name`) when `data` lacks the signature.
std::string DumpQuoteFile(std::string_view data, const std::string& name);

}  // namespace qotmake
