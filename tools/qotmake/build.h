// SPDX-License-Identifier: MIT
#pragma once
// A whole build, the one way every build runs (the build command's and the
// tests'): inputs in, in order, each a source or a quote file to merge; the
// quote file's bytes and every message about them out.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "line_reader.h"
#include "quote_builder.h"

namespace qotmake {

/// An input opened for reading, and the name messages give it.
struct Input {
  std::string name;
  std::unique_ptr<ByteSource> bytes;
};

/// Opens an input by the name it was given; throws Diagnostic when it cannot.
using InputOpener = std::function<Input(const std::string& argument)>;

/// Opens the file `path` ("-" is standard input) as InputFile does.
Input OpenInputFile(const std::string& path);

struct BuildRequest {
  std::vector<std::string> inputs;  ///< as named on the command line
  std::string output;               ///< names the output in warnings and the summary
  BuildOptions options;
  std::size_t expectedBytes = 0;  ///< the inputs' size, where known: a hint for memory
  InputOpener open = OpenInputFile;
};

struct BuiltFile {
  std::string headerLine;  ///< with its line end
  std::string body;        ///< the quote lines, each with its line end
  std::size_t quoteCount = 0;
  bool failed = false;  ///< an error was reported: nothing may be written
};

/// Builds the quote file of `request.inputs`. Every error (an input that
/// cannot be read, a bad header value, a bad quote unless skipBad) and
/// warning goes to `messages` as it is found, then the summary; a build
/// with no quote to write fails too. Reads every input even after an error,
/// so that one run says everything; writes nothing.
BuiltFile BuildQuoteFile(const BuildRequest& request, std::ostream& messages);

}  // namespace qotmake
