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
#include "viewer/quote_file_format.h"
#include "viewer/run_viewer.h"
#include "windows/window_stack.h"

namespace viewer_test {

inline const std::string Signature = "\x03Q\x9CT";
inline const std::string Sep = "\x02";

/// The header line: signature field, five numbers, Title, Footer.
inline std::string HeaderLine(const std::string& count, const std::string& title = "Title",
                              const std::string& footer = "Footer",
                              const std::vector<std::string>& colours = {"15", "1", "14", "4"}) {
  std::string line = Signature + Sep + count;
  for (const std::string& c : colours) line += Sep + c;
  return line + Sep + title + Sep + footer;
}

/// A quote line as a writer stores it: each display line scrambled, 02h between.
inline std::string StoredQuote(const std::vector<std::string>& displayLines) {
  std::string stored;
  for (std::size_t i = 0; i < displayLines.size(); ++i) {
    if (i > 0) stored += Sep;
    for (char c : displayLines[i])
      stored += static_cast<char>(qot::Scramble(static_cast<std::uint8_t>(c)));
  }
  return stored;
}

/// A whole file: the header line and one stored quote per line, CR LF ends.
inline std::string QuoteFileText(const std::string& header,
                                 const std::vector<std::string>& storedQuotes) {
  std::string text = header + "\r\n";
  for (const std::string& q : storedQuotes) text += q + "\r\n";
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

/// Starts every test on an empty simulated PC.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    while (qot::WindowDepth > 0) qot::CloseWindow();  // a box a test left standing
    sim::ResetProgram();
    sim::ResetDos();
    sim::ResetVideo();
    sim::ResetMemory();
    sim::ResetInput();
  }
};

}  // namespace viewer_test
