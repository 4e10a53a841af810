#pragma once
// Runs a build of source texts as the build command does and keeps what it
// printed, for the tests of the build's messages.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "build_log.h"
#include "line_reader.h"
#include "quote_builder.h"
#include "source_file.h"

namespace qotmake {

struct BuildRun {
  std::string messages;  ///< everything printed, summary included
  std::string bytes;     ///< the file, also when the build failed
  std::size_t count = 0;
  bool failed = false;
};

/// Builds `sources` (named a.txt, b.txt, ... in order) with `options`.
inline BuildRun RunBuildOf(const std::vector<std::string>& sources,
                           const BuildOptions& options = {}) {
  std::ostringstream err;
  BuildLog log(err, options.skipBad);
  QuoteFileBuilder builder(options, log);
  char name[] = "a.txt";
  for (const std::string& text : sources) {
    StringSource bytes(text);
    SourceReader reader(bytes, name, options.translit);
    builder.AddSource(reader);
    ++name[0];
  }
  log.Summary("out.qot", builder.QuoteCount());
  BuildRun run;
  run.count = builder.QuoteCount();
  run.failed = log.Failed();
  run.bytes = builder.Finish();
  run.messages = err.str();
  return run;
}

/// The printed lines holding `marker` (": error: ", ": warning: ").
inline std::vector<std::string> LinesWith(const std::string& messages, const std::string& marker) {
  std::vector<std::string> lines;
  std::istringstream in(messages);
  for (std::string line; std::getline(in, line);)
    if (line.find(marker) != std::string::npos) lines.push_back(line);
  return lines;
}

/// Whether `text` holds `part`, saying what it holds when not.
inline testing::AssertionResult Contains(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}

}  // namespace qotmake
