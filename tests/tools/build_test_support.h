// SPDX-License-Identifier: MIT
#pragma once
// Runs a build of texts held in memory through the build's one entry point
// and keeps what it printed, for the tests of the build and its messages.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build.h"
#include "line_reader.h"

namespace qotmake {

struct BuildRun {
  std::string messages;  ///< everything printed, summary included
  std::string bytes;     ///< the file, also when the build failed
  std::size_t count = 0;
  bool failed = false;
};

/// Builds `inputs` (sources or quote files, named a.txt, b.txt, ... in
/// order, or as `names` gives them) with `options`, into out.qot.
inline BuildRun RunBuildOf(const std::vector<std::string>& inputs, const BuildOptions& options = {},
                           std::vector<std::string> names = {}) {
  std::map<std::string, std::string> texts;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (names.size() <= i) names.push_back(std::string(1, static_cast<char>('a' + i)) + ".txt");
    texts[names[i]] = inputs[i];
  }
  BuildRequest request;
  request.inputs = names;
  request.output = "out.qot";
  request.options = options;
  // The texts outlive the build, so each input reads its own in place.
  request.open = [&texts](const std::string& name) {
    return Input{name, std::make_unique<StringSource>(texts.at(name))};
  };
  std::ostringstream err;
  BuiltFile built = BuildQuoteFile(request, err);
  BuildRun run;
  run.count = built.quoteCount;
  run.failed = built.failed;
  run.bytes = built.headerLine + built.body;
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
