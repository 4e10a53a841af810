// SPDX-License-Identifier: MIT
// The data directory a program is built with: a file of its own, compiled
// once for the installed programs and once for the test programs, which get
// a directory in the build tree so that no installed file can reach them.
#include "platform/host/quote_search.h"

#ifndef QOT_DATA_DIRECTORY
#error "QOT_DATA_DIRECTORY names the data directory (set by the build)"
#endif

namespace host {

std::string_view InstalledDataDirectory() { return QOT_DATA_DIRECTORY; }

}  // namespace host
