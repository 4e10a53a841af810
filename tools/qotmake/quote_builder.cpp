#include "quote_builder.h"

#include <cstdint>

#include "codepage/cp437.h"
#include "source_text.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

constexpr std::size_t kMaxQuotes = 65535;  // the viewer counts quotes in 16 bits

std::string GlyphOf(std::uint8_t shown) {
  std::string glyph;
  codepage::AppendUtf8(glyph, codepage::Cp437ToUnicode(shown));
  return glyph;
}

// Breaks `line` into pieces of at most 70 cells at spaces; a word longer
// than a whole line is cut.
std::vector<TextLine> Wrap(const TextLine& line) {
  std::vector<TextLine> pieces;
  TextLine rest = line;
  while (rest.cells.size() > qot::MaxDisplayLineLength) {
    std::size_t cut = qot::MaxDisplayLineLength;
    while (cut > 0 && rest.cells[cut].shown != ' ') --cut;
    std::size_t resume = cut;
    if (cut == 0) {
      cut = resume = qot::MaxDisplayLineLength;
    }
    TextLine piece;
    piece.where = rest.At(0);
    piece.cells.assign(rest.cells.begin(), rest.cells.begin() + static_cast<std::ptrdiff_t>(cut));
    TrimTrailingSpaces(piece);
    pieces.push_back(std::move(piece));
    while (resume < rest.cells.size() && rest.cells[resume].shown == ' ') ++resume;
    rest.cells.erase(rest.cells.begin(), rest.cells.begin() + static_cast<std::ptrdiff_t>(resume));
  }
  if (!rest.cells.empty()) rest.where = rest.At(0);
  pieces.push_back(std::move(rest));
  return pieces;
}

// Shown bytes whose stored form the file cannot hold.
const char* UnstorableReason(std::uint8_t shown, bool opensQuote) {
  const std::uint8_t stored = qot::Scramble(shown);
  if (stored == qot::FieldSeparator) return "its stored form is the line separator";
  if (stored == qot::CarriageReturn) return "its stored form is a carriage return";
  if (stored == qot::EndOfText) return "its stored form is Ctrl-Z";
  if (opensQuote && stored == qot::LineFeed) {
    return "it cannot open a quote: its stored form, a line feed, is read as part of the line end "
           "before it";
  }
  return nullptr;
}

void CheckLines(const std::vector<TextLine>& lines) {
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const TextLine& line = lines[l];
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      if (const char* why = UnstorableReason(line.cells[i].shown, l == 0 && i == 0)) {
        throw InputError(line.At(i),
                         "'" + GlyphOf(line.cells[i].shown) + "' cannot be stored: " + why,
                         "a character the file cannot store");
      }
    }
    if (line.cells.size() > qot::MaxDisplayLineLength) {
      throw InputError(line.At(qot::MaxDisplayLineLength),
                       "line is " + std::to_string(line.cells.size()) +
                           " characters long; at most " +
                           std::to_string(qot::MaxDisplayLineLength) + " fit (--wrap wraps it)",
                       "a line over 70 characters");
    }
  }
  if (lines.size() > qot::MaxDisplayLines) {
    throw InputError(lines[qot::MaxDisplayLines].At(0),
                     "quote has " + std::to_string(lines.size()) + " lines; at most " +
                         std::to_string(qot::MaxDisplayLines) + " fit",
                     "more than 10 lines");
  }
}

}  // namespace

std::vector<std::string> PrepareQuote(const RawQuote& quote, const std::string& file, bool wrap) {
  std::vector<TextLine> lines;
  for (const RawLine& raw : quote.lines) {
    TextLine line = ConvertLine(raw.text, SourceLocation{file, raw.line, 1});
    TrimTrailingSpaces(line);
    if (wrap && line.cells.size() > qot::MaxDisplayLineLength) {
      for (TextLine& piece : Wrap(line)) lines.push_back(std::move(piece));
    } else {
      lines.push_back(std::move(line));
    }
  }
  // The viewer shows no empty line after the last separator, so a trailing
  // empty line could not be stored faithfully.
  while (!lines.empty() && lines.back().cells.empty()) lines.pop_back();
  CheckLines(lines);

  std::vector<std::string> shown;
  std::size_t stored = 0;
  for (const TextLine& line : lines) {
    shown.push_back(line.Shown());
    stored += line.cells.size() + (shown.size() > 1 ? 1 : 0);
  }
  if (stored > qot::MaxLineLength) {
    throw InputError(lines.front().At(0),
                     "quote takes " + std::to_string(stored) + " bytes in the file; at most " +
                         std::to_string(qot::MaxLineLength) + " fit, separators included",
                     "over 255 bytes stored");
  }
  return shown;
}

std::string EncodeQuoteLine(const std::vector<std::string>& shownLines) {
  std::string stored;
  for (std::size_t l = 0; l < shownLines.size(); ++l) {
    if (l > 0) stored.push_back(static_cast<char>(qot::FieldSeparator));
    for (char c : shownLines[l])
      stored.push_back(static_cast<char>(qot::Scramble(static_cast<std::uint8_t>(c))));
  }
  return stored;
}

std::string EncodeHeaderLine(std::size_t count, ColourPair frame, ColourPair text,
                             const std::string& title, const std::string& footer) {
  std::string line(qot::QuoteSignature.begin(), qot::QuoteSignature.end());
  const auto field = [&line](const std::string& value) {
    line.push_back(static_cast<char>(qot::FieldSeparator));
    line += value;
  };
  field(std::to_string(count));
  field(std::to_string(frame.fore));
  field(std::to_string(frame.back));
  field(std::to_string(text.fore));
  field(std::to_string(text.back));
  field(title);
  field(footer);
  return line;
}

BuildResult BuildQuoteFile(const std::vector<SourceFile>& sources, const BuildOptions& options) {
  HeaderSettings header;
  for (const SourceFile& source : sources) header.Override(source.header);
  header.Override(options.overrides);

  BuildResult result;
  std::string body;
  for (const SourceFile& source : sources) {
    for (const RawQuote& quote : source.quotes) {
      std::vector<std::string> shown;
      try {
        shown = PrepareQuote(quote, source.name, options.wrap);
      } catch (const InputError& error) {
        if (!options.skipBad) throw;
        result.skipped.push_back(error);
        continue;
      }
      if (shown.empty()) continue;
      if (++result.quoteCount > kMaxQuotes) {
        throw InputError(SourceLocation{source.name, quote.lines.front().line, 1},
                         "more than " + std::to_string(kMaxQuotes) + " quotes");
      }
      body += EncodeQuoteLine(shown);
      body += "\r\n";
    }
  }
  result.bytes = EncodeHeaderLine(result.quoteCount, header.frame.value_or(DefaultFrameColours),
                                  header.text.value_or(DefaultTextColours),
                                  header.title.value_or(""), header.footer.value_or(""));
  result.bytes += "\r\n";
  result.bytes += body;
  return result;
}

}  // namespace qotmake
