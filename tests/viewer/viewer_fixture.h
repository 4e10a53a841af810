// SPDX-License-Identifier: MIT
#pragma once
// Quote files built in memory and a run of the viewer on the simulated PC.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_dos.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log.h"
#include "platform/sim/sim_program.h"
#include "platform/sim/sim_video.h"
#include "support/pc_fixture.h"
#include "support/quote_bytes.h"
#include "viewer/run_viewer.h"
#include "windows/window_stack.h"

namespace viewer_test {

inline const std::string& Signature = quote_bytes::Signature;
inline const std::string& Sep = quote_bytes::Separator;

/// The header line: signature field, five numbers, Title, Footer.
inline std::string HeaderLine(const std::string& count, const std::string& title = "Title",
                              const std::string& footer = "Footer",
                              const std::vector<std::string>& colours = {"15", "1", "14", "4"}) {
  return quote_bytes::HeaderLine(
      count, {colours.at(0), colours.at(1), colours.at(2), colours.at(3)}, title, footer);
}

/// A quote line as a writer stores it: each display line scrambled, 02h between.
inline std::string StoredQuote(const std::vector<std::string>& displayLines) {
  return quote_bytes::QuoteLine(displayLines);
}

/// A whole file: the header line and one stored quote per line, CR LF ends.
inline std::string QuoteFileText(const std::string& header,
                                 const std::vector<std::string>& storedQuotes) {
  std::string text = header + quote_bytes::LineEnd;
  for (const std::string& q : storedQuotes) text += q + quote_bytes::LineEnd;
  return text;
}

/// Runs the viewer with `arguments` as the command tail, with a key typed to
/// dismiss the box should it appear; gives the exit code.
inline int RunViewerWith(const std::string& arguments) {
  sim::SetArgumentText(arguments);
  sim::QueueText("x");
  try {
    qot::RunViewer();
  } catch (const sim::ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

/// Starts every test on an empty simulated PC with a core not yet started.
using SimTest = qot::testing::PcTest;

}  // namespace viewer_test
