// show: the viewer's own code reads the quote, lays out the box and draws it
// into the emulated screen memory; the cells are then printed. Nothing here
// polls keys or ends the program, the only ways the host backend ever takes
// over the terminal, so show can run with no terminal at all.
#include <sys/stat.h>

#include <algorithm>
#include <ostream>

#include "ansi_cells.h"
#include "commands.h"
#include "diagnostic.h"
#include "platform/screen_memory.h"
#include "quote_file_reader.h"
#include "screen/display.h"
#include "viewer/io_error_report.h"
#include "viewer/quote_box.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "viewer/quote_selection.h"
#include "viewer/text_file.h"
#include "windows/window_stack.h"

namespace qotmake {
namespace {

// A place for the viewer's I/O error report; reached only if the file
// changes between the check below and the viewer's reads.
constexpr qot::CodeLocation ShowRead{0x0000, 0x0000};

void ReadHeader(const std::string& file) {
  qot::OpenTextFile(file, ShowRead);
  qot::ReadTextLine(ShowRead);
  qot::ParseQuoteHeader();
  qot::CloseTextFile(ShowRead);
}

std::vector<std::vector<std::uint16_t>> BoxCells() {
  const qot::QuoteBoxRect& box = qot::QuoteBox;
  std::vector<std::vector<std::uint16_t>> rows;
  for (int row = box.BoxTop; row <= box.BoxBottom; ++row) {
    std::vector<std::uint16_t>& cells = rows.emplace_back();
    for (int column = box.BoxLeft; column <= box.BoxRight; ++column) {
      const platform::ScreenAddress at = qot::CellOffset(
          80, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), qot::ActiveScreen);
      cells.push_back(platform::LoadScreenWord(at));
    }
  }
  return rows;
}

}  // namespace

int RunShow(const ShowArguments& args, std::ostream& out, std::ostream& err) {
  const int read = ExitOf(err, ExitBadInput, [&args] {
    // The viewer's code opens the file again by its name, so it must be one
    // that reads the same twice.
    struct stat info {};
    if (args.file == "-" || (::stat(args.file.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))) {
      throw Diagnostic(SourceLocation{args.file},
                       "show reads a file by its name, as the viewer does: not a pipe");
    }
    OpenQuoteFile(args.file);
    return ExitDone;
  });
  if (read != ExitDone) return read;
  ReadHeader(args.file);
  // The viewer shows quote 1 of a file whose count is 0.
  const long long last = std::max<long long>(qot::QuoteHeader.QuoteCount, 1);
  if (args.quote && (*args.quote < 1 || *args.quote > last)) {
    err << Diagnostic(SourceLocation{args.file}, "--quote " + std::to_string(*args.quote) +
                                                     " is out of range: the quotes are 1.." +
                                                     std::to_string(last))
               .Format()
        << '\n';
    return ExitUsage;
  }
  qot::DetectDisplay();
  qot::StartWindowStack();
  qot::ReadQuoteLine(args.file,
                     args.quote ? static_cast<std::uint16_t>(*args.quote) : qot::ChooseQuote());
  qot::SplitQuote();
  qot::LayoutQuoteBox();
  qot::DrawQuoteBox();
  out << RenderCells(BoxCells(), args.colour);
  return ExitDone;
}

}  // namespace qotmake
