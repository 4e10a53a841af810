// SPDX-License-Identifier: MIT
// One run from top to bottom: the start-ups in their fixed order, the checks
// that end with a message, then the quote from its file to the screen.
#include "viewer/run_viewer.h"

#include <string_view>

#include "input/key_reader.h"
#include "input/mouse.h"
#include "platform/console.h"
#include "platform/program.h"
#include "screen/display.h"
#include "viewer/command_line.h"
#include "viewer/io_error_report.h"
#include "viewer/quote_box.h"
#include "viewer/quote_file.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "viewer/quote_selection.h"
#include "viewer/text_file.h"
#include "windows/window_stack.h"

namespace qot {
namespace {

void StartUp() {
  platform::InstallBreakHandlers();
  platform::StartConsole();
  DetectDisplay();
  StartKeyInput();
  StartWindowStack();
  MouseColThreshold = 3;  // after StartKeyInput, which sets its own value
}

// Writes `before` + the message name of the quote file + `after` as one line.
void WriteFileMessage(std::string_view before, const ShortString<255>& shownName,
                      std::string_view after) {
  ShortString<255> line(before);
  line.Append(shownName);
  line.Append(after);
  platform::ConsoleWriteLine(line.View());
}

// Sets QuoteFileName and the name messages give from argument 2: its name
// part and ".qot", shown with ".QOT", unless the platform names the file in
// its own way. False when there is no argument 2.
bool TakeQuoteFileName(ShortString<255>& shownName) {
  if (platform::QuoteFileFromCommandLine(QuoteFileName, shownName)) return !shownName.Empty();
  const ShortString<255> fileArgument = CommandLineArgument(2);
  if (fileArgument.Empty()) return false;
  const ShortString<8> namePart = PathNamePart(fileArgument.View());
  QuoteFileName = namePart;
  QuoteFileName.Append(".qot");
  shownName = namePart;
  shownName.Append(".QOT");
  return true;
}

}  // namespace

void RunViewer() {
  StartUp();
  if (!SwitchGiven()) platform::Terminate(0);
  ShortString<255> shownName;
  if (!TakeQuoteFileName(shownName)) {
    platform::ConsoleWriteLine("Please state Quote file to use");
    platform::Terminate(0);
  }
  if (!PathExists(QuoteFileName.View())) {
    WriteFileMessage("I cannot find the file ", shownName, "");
    platform::Terminate(0);
  }
  ReadQuoteSignature();
  if (!SignatureMatches()) {
    WriteFileMessage("The file ", shownName, " is not a VELDRAN file.");
    platform::Terminate(0);
  }
  OpenTextFile(QuoteFileName.View(), CallSite::HeaderOpen);
  ReadTextLine(CallSite::HeaderRead);
  ParseQuoteHeader();
  PickQuote();
  SplitQuote();
  LayoutQuoteBox();
  ShowQuoteBox();
  platform::Terminate(0);
}

}  // namespace qot
