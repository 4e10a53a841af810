// SPDX-License-Identifier: MIT
#pragma once
// Reads a quote file by the viewer's own rules (its line reader, header
// fields, number rule and display line split) and keeps what a checker
// needs to tell where a writer's intent gets lost.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"
#include "viewer/quote_file_format.h"

namespace qotmake {

/// One line as the viewer's line reader gives it.
struct FileLine {
  std::string text;            ///< at most 255 bytes, as the viewer keeps it
  std::size_t fullLength = 0;  ///< the bytes before its line end, uncut
  int number = 0;              ///< 1-based
};

struct FileText {
  std::vector<FileLine> lines;  ///< every line the viewer could read
  bool stoppedAtCtrlZ = false;  ///< a Ctrl-Z ends the text before the last byte
  int ctrlZLine = 0;            ///< the line in which it stands
  std::size_t bytesAfterCtrlZ = 0;
  /// The text has line feeds but no carriage return: written with line
  /// feeds alone as line ends, it reads as one line.
  bool lineFeedEnds = false;
};

/// Splits `data` into lines under the viewer's text conventions. A final
/// line without a line end counts when it holds anything.
FileText ReadFileLines(std::string_view data);

/// True when `data` is longer than 4 bytes and opens with the signature.
bool HasQuoteSignature(std::string_view data);

/// A header number as the viewer reads it, and whether it was malformed.
struct HeaderNumber {
  std::int16_t value = 0;
  bool malformed = false;
};

/// A header number read by the viewer's own number rule, and whether the
/// field was malformed (the viewer then reads 0).
HeaderNumber ParseHeaderNumber(std::string_view field);

/// The header line taken apart as the viewer does.
struct FileHeader {
  HeaderNumber quoteCount, frameFore, frameBack, textFore, textBack;
  std::string rawFields[5];  ///< the text of fields 2..6 as read
  std::string title;         ///< uncut
  std::string footer;        ///< uncut
  int missingSeparator = 0;  ///< first field 1..7 that lacks its separator, 0 if none
};

/// Parses the header line (the signature field included).
FileHeader ParseHeaderLine(std::string_view line);

/// The shown display lines of a stored quote line, split at the separators
/// as the viewer does (a separator at the end adds no line), uncut.
std::vector<std::string> SplitQuoteLine(std::string_view stored);

/// The most bytes a quote file may have to be read: the format holds at most
/// 65,535 quote lines of 255 bytes, so anything much larger is not one a
/// build could have made.
inline constexpr std::size_t MaxQuoteFileBytes = std::size_t{32} << 20;

/// A quote file read whole, by the viewer's rules.
struct QuoteFile {
  std::string name;   ///< as messages name it
  std::string bytes;  ///< the whole file
  FileText text;      ///< its lines; the first is the header line
  FileHeader header;
};

/// The one message for bytes that are no quote file.
using qot::NotAQuoteFile;

/// Reads `data` as the quote file `name`. Throws Diagnostic naming it, with
/// NotAQuoteFile, when `data` lacks the signature.
QuoteFile ReadQuoteFile(std::string data, std::string name);
/// As above, the bytes read to the end of `bytes`; throws Diagnostic when
/// they pass MaxQuoteFileBytes or cannot be read.
QuoteFile ReadQuoteFile(ByteSource& bytes, std::string name);
/// Opens the input `path` ("-" is standard input) and reads it as above;
/// throws Diagnostic naming it when it cannot be read or is no quote file.
QuoteFile OpenQuoteFile(const std::string& path);

/// `file` as its writer meant it: a file with line feeds but no carriage
/// return is read with its line feeds as line ends (its lines were cut in a
/// copy), though the viewer reads it as one line; any other file as it is.
QuoteFile AsMeant(QuoteFile file);

/// One quote as the viewer shows it.
struct ShownQuote {
  std::vector<std::string> lines;    ///< display lines, cut as the viewer cuts them
  std::vector<std::size_t> columns;  ///< 1-based byte in the file line where each starts
  int line = 0;                      ///< the 1-based file line it stands in; 0 for none
};

/// The quotes the viewer can show: 1..QuoteCount (taken unsigned, and 1
/// for a count of 0, as the viewer shows quote 1 then), each as its shown
/// display lines cut as the viewer cuts them (70 characters, 21 lines); a
/// quote the file has no line for is empty.
std::vector<ShownQuote> ShownQuotes(const QuoteFile& file);

/// Shown display lines as one line of UTF-8, joined by " / ".
std::string ShownText(const std::vector<std::string>& shownLines);

}  // namespace qotmake
