#pragma once
// Finds what the viewer would read differently from what the writer of a
// quote file meant, as compiler-style warnings.

#include <string>
#include <string_view>
#include <vector>

namespace qotmake {

struct Finding {
  int line = 0;  ///< 1-based line of the file
  std::string message;
};

/// Every finding for the quote file `data`, in file order; `name` is how the
/// file is named in advice to the user. A file without the signature gives
/// that one finding only.
std::vector<Finding> CheckQuoteFile(std::string_view data, const std::string& name = "FILE.qot");

/// "NAME:LINE: warning: MESSAGE", shown inert (InertText).
std::string FormatFinding(const std::string& name, const Finding& finding);

}  // namespace qotmake
