// SPDX-License-Identifier: MIT
#pragma once
// Finds what the viewer would read differently from what the writer of a
// quote file meant, as compiler-style warnings.

#include <string>
#include <string_view>
#include <vector>

#include "quote_file_reader.h"

namespace qotmake {

struct Finding {
  int line = 0;  ///< 1-based line of the file
  std::string message;
};

/// Every finding for `file`, in file order; its name is how the file is
/// named in advice to the user.
std::vector<Finding> CheckQuoteFile(const QuoteFile& file);

/// "NAME:LINE: warning: MESSAGE", shown inert (InertText).
std::string FormatFinding(const std::string& name, const Finding& finding);

}  // namespace qotmake
