// SPDX-License-Identifier: MIT
// The box is drawn by the viewer's DrawQuoteBox, whatever the width: a
// narrow box is the viewer's box for refilled lines and cut titles, and a
// quote refilled to more lines than the 25-row screen holds is drawn a
// screenful at a time and the rows joined.
#include "print/quote_printer.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <ctime>
#include <random>

#include "platform/dos_errors.h"
#include "platform/devices/dos_file_names.h"
#include "platform/dos_files.h"
#include "platform/host/quote_search.h"
#include "platform/screen_memory.h"
#include "print/quote_choice.h"
#include "print/quote_fit.h"
#include "screen/display.h"
#include "viewer/io_error_report.h"
#include "viewer/quote_box.h"
#include "viewer/quote_file_format.h"
#include "viewer/quote_header.h"
#include "viewer/quote_layout.h"
#include "viewer/quote_selection.h"
#include "viewer/text_file.h"
#include "windows/window_stack.h"

namespace qotprint {
namespace {

using Rows = std::vector<std::vector<std::uint16_t>>;

// A place for the viewer's I/O error report; reached only if a file changes
// between the checks here and the viewer's reads.
constexpr qot::CodeLocation PrintRead{0x0000, 0x0000};

// The frame's columns and the space on either side of the text.
constexpr std::size_t FrameColumns = 4;

PrintResult Failed(PrintFailure failure, const std::string& name, std::string message) {
  PrintResult result;
  result.failure = failure;
  result.name = name;
  result.message = std::move(message);
  return result;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file a name stands for: with `filesByName` a file it names as it
// stands, else the one qotview's search finds.
// A name with a wildcard passes the search but no open, as with /ZQ.
std::optional<std::string> Locate(const std::string& name, const PrintRequest& request) {
  if (request.filesByName && IsRegularFile(name)) return name;
  if (devices::HasDosWildcard(name)) return std::nullopt;
  return host::FindQuoteFile(name, request.scope);
}

std::string NotFoundMessage(const std::string& name,
                            host::SearchScope scope = host::SearchScope::Everywhere) {
  if (devices::HasDosWildcard(name)) return "a name with * or ? opens no quote file";
  if (const std::optional<std::string> denied = host::UnsearchableDirectory(name, scope))
    return "permission denied: cannot search " + *denied;
  if (name.find_first_of("/\\") != std::string::npos) return "no such file";
  if (scope == host::SearchScope::DataDirectories)
    return "no quote file of that name in the data directories `qotview --help` lists";
  return "no quote file of that name here or in the directories `qotview --help` lists";
}

// `file` the failed read was of.
std::string ReadFailureMessage(platform::DosError error, const std::string& file) {
  if (error == platform::dos_error::AccessDenied) {
    if (::faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) != 0 && errno == EACCES)
      return "permission denied: cannot read " + file;
    return "cannot be read: access denied, or not a regular file";
  }
  return "cannot be read (DOS error " + std::to_string(error) + ")";
}

// Checks the file `file` opens and starts with the signature, as the viewer
// would, but gives the failure back instead of ending the run.
PrintResult CheckQuoteFile(const std::string& name, const std::string& file) {
  platform::FileHandle handle = 0;
  const platform::DosError error =
      platform::OpenFile(file, platform::OpenMode::ReadOnly, handle);
  if (error == platform::dos_error::FileNotFound || error == platform::dos_error::PathNotFound)
    return Failed(PrintFailure::NotFound, name, NotFoundMessage(name));
  if (error != 0) return Failed(PrintFailure::Unreadable, name, ReadFailureMessage(error, file));
  // The viewer takes a file of 4 bytes or less for no quote file at all.
  std::array<std::uint8_t, qot::QuoteSignature.size() + 1> start{};
  std::uint16_t got = 0;
  const platform::DosError readError = platform::ReadFile(
      handle, start.data(), static_cast<std::uint16_t>(start.size()), got);
  platform::CloseFile(handle);
  if (readError != 0)
    return Failed(PrintFailure::Unreadable, name, ReadFailureMessage(readError, file));
  if (got < start.size() ||
      !std::equal(qot::QuoteSignature.begin(), qot::QuoteSignature.end(), start.begin()))
    return Failed(PrintFailure::NotQuoteFile, name, qot::NotAQuoteFile);
  return {};
}

void ReadHeader(const std::string& file) {
  qot::OpenTextFile(file, PrintRead);
  qot::ReadTextLine(PrintRead);
  qot::ParseQuoteHeader();
  qot::CloseTextFile(PrintRead);
}

// The drawn box's cells, row by row.
Rows BoxCells() {
  const qot::QuoteBoxRect& box = qot::QuoteBox;
  Rows rows;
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

// The box drawn, read, and its window closed again: its memory goes back
// before the next screenful is drawn.
Rows DrawnBox() {
  qot::LayoutQuoteBox();
  qot::DrawQuoteBox();
  Rows cells = BoxCells();
  qot::CloseWindow();
  return cells;
}

std::vector<std::string> DisplayLines() {
  std::vector<std::string> lines;
  for (std::int16_t i = 0; i < qot::LineCount; ++i) {
    const std::string_view line = qot::QuoteLines[static_cast<std::size_t>(i)].View();
    lines.emplace_back(line);
  }
  return lines;
}

void CutTo(qot::ShortString<70>& title, std::size_t width) {
  if (title.Length() > width) title = qot::ShortString<70>(title.View().substr(0, width));
}

// The box for `lines` (each at most 66 wide), drawn in screenfuls of lines
// whose first line is padded to the longest, so every screenful lays out
// to the same columns; of each the rows its lines need are kept.
Rows FramedBox(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  Rows rows;
  std::size_t start = 0;
  do {
    const std::size_t count = std::min(qot::QuoteLineSlots, lines.size() - start);
    for (std::size_t i = 0; i < count; ++i)
      qot::QuoteLines[i] = qot::ShortString<70>(lines[start + i]);
    if (count > 0)
      while (qot::QuoteLines[0].Length() < longest) qot::QuoteLines[0].Append(' ');
    qot::LineCount = static_cast<std::int16_t>(count);
    const Rows drawn = DrawnBox();
    // Rows: the top border, a blank row, the lines, a blank row, the bottom.
    const std::size_t first = start == 0 ? 0 : 2;
    const std::size_t last = start + count >= lines.size() ? drawn.size() : 2 + count;
    rows.insert(rows.end(), drawn.begin() + static_cast<std::ptrdiff_t>(first),
                drawn.begin() + static_cast<std::ptrdiff_t>(last));
    start += count;
  } while (start < lines.size());
  return rows;
}

// The quote's lines, in the text colours, without a frame.
Rows LinesAlone(const std::vector<std::string>& lines) {
  const auto attribute = static_cast<std::uint16_t>(
      qot::MakeAttribute(static_cast<std::uint8_t>(qot::QuoteHeader.TextFore),
                         static_cast<std::uint8_t>(qot::QuoteHeader.TextBack))
      << 8);
  Rows rows;
  for (const std::string& line : lines) {
    std::vector<std::uint16_t>& cells = rows.emplace_back();
    for (const char c : line) cells.push_back(attribute | static_cast<std::uint8_t>(c));
  }
  return rows;
}

// The split quote as rows of cells, made to fit `width`.
Rows QuoteRows(std::optional<std::size_t> width) {
  qot::LayoutQuoteBox();
  const auto boxColumns = static_cast<std::size_t>(qot::BoxWidth) + FrameColumns;
  if (!width || boxColumns <= *width) return DrawnBox();
  if (*width < MinFramedWidth) return LinesAlone(FitLines(DisplayLines(), *width));
  const std::size_t inner = *width - FrameColumns;
  CutTo(qot::QuoteHeader.Title, inner);
  CutTo(qot::QuoteHeader.Footer, inner);
  return FramedBox(FitLines(DisplayLines(), inner));
}

// A seed from the kernel's random source (std::random_device would load
// the C++ runtime library); should it have none to give, the clock's.
std::uint64_t RandomSeed() {
  std::uint64_t seed = 0;
  if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// Where the quote printed lies among the files' quotes.
QuoteSpot ChooseSpot(const PrintRequest& request, const std::vector<std::uint16_t>& counts) {
  std::uint64_t total = 0;
  for (const std::uint16_t count : counts) total += count;
  if (request.day) return SpotOf(counts, DailyQuote(*request.day, total));
  // One file: the viewer's own pick (QuoteHeader still holds its header).
  if (counts.size() == 1) return {0, qot::ChooseQuote()};
  if (total == 0) return {};
  std::mt19937_64 generator(RandomSeed());
  return SpotOf(counts, std::uniform_int_distribution<std::uint64_t>(0, total - 1)(generator));
}

}  // namespace

PrintResult PrintQuote(const PrintRequest& request) {
  std::vector<std::string> files;
  std::vector<std::uint16_t> counts;
  // Like cat, a file that cannot be used is reported and the others used.
  std::vector<PrintProblem> unusable;
  for (const std::string& name : request.names) {
    const std::optional<std::string> file = Locate(name, request);
    PrintResult check = file ? CheckQuoteFile(name, *file)
                             : Failed(PrintFailure::NotFound, name, NotFoundMessage(name, request.scope));
    if (check.failure != PrintFailure::None) {
      unusable.push_back({check.failure, check.name, check.message});
      continue;
    }
    ReadHeader(*file);
    files.push_back(*file);
    counts.push_back(qot::QuoteHeader.QuoteCount);
  }
  if (files.empty()) {
    PrintResult none = Failed(unusable.front().failure, unusable.front().name,
                              unusable.front().message);
    none.unusable = std::move(unusable);
    return none;
  }
  QuoteSpot spot;
  if (request.quote) {
    // The viewer shows quote 1 of a file whose count is 0.
    const long long last = std::max<long long>(counts.front(), 1);
    if (*request.quote < 1 || *request.quote > last)
      return Failed(PrintFailure::QuoteOutOfRange, request.names.front(),
                    "--quote " + std::to_string(*request.quote) +
                        " is out of range: the quotes are 1.." + std::to_string(last));
    spot.quote = static_cast<std::uint16_t>(*request.quote);
  } else {
    spot = ChooseSpot(request, counts);
  }
  if (files.size() > 1) ReadHeader(files[spot.file]);
  qot::DetectDisplay();
  qot::StartWindowStack();
  qot::ReadQuoteLine(files[spot.file], spot.quote);
  qot::SplitQuote();
  PrintResult result;
  result.unusable = std::move(unusable);
  result.text = host::RenderLines(QuoteRows(request.width), request.terminal);
  return result;
}

std::optional<std::size_t> TerminalColumns(int fd) {
  struct winsize size {};
  if (::isatty(fd) != 1 || ::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
    return std::nullopt;
  return size.ws_col;
}

}  // namespace qotprint
