#include "quote_builder.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "codepage/cp437.h"
#include "reflow.h"
#include "source_text.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

std::string GlyphOf(std::uint8_t shown) {
  std::string glyph;
  codepage::AppendUtf8(glyph, codepage::Cp437ToUnicode(shown));
  return glyph;
}

constexpr const char* NoRoom = "no room left (a file holds 65535 quotes)";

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

// One past the highest byte UnstorableReason has anything to say of, so
// that a line is cleared by one comparison a byte, many bytes a step: nearly
// every byte of every quote is checked.
std::uint8_t UnstorableLimit() {
  static const std::uint8_t limit = [] {
    int b = 255;
    while (b >= 0 && !UnstorableReason(static_cast<std::uint8_t>(b), true)) --b;
    return static_cast<std::uint8_t>(b + 1);
  }();
  return limit;
}

bool MayHoldUnstorable(const std::string& shown) {
  const std::uint8_t limit = UnstorableLimit();
  std::size_t low = 0;
  for (char c : shown) low += static_cast<std::uint8_t>(c) < limit;
  return low > 0;
}

// `shown` holds the shown bytes of `lines`, line for line.
void CheckLines(const std::vector<TextLine>& lines, const std::vector<std::string>& shown,
                std::size_t width, bool wrap, std::vector<InputError>& problems) {
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const TextLine& line = lines[l];
    const std::size_t checked = MayHoldUnstorable(shown[l]) ? line.cells.size() : 0;
    for (std::size_t i = 0; i < checked; ++i) {
      if (const char* why = UnstorableReason(line.cells[i].shown, l == 0 && i == 0)) {
        problems.emplace_back(line.At(i),
                              "'" + GlyphOf(line.cells[i].shown) + "' cannot be stored: " + why,
                              "a character the file cannot store");
      }
    }
    if (line.cells.size() > width) {
      problems.emplace_back(line.At(width),
                            "line is " + std::to_string(line.cells.size()) +
                                " characters long; at most " + std::to_string(width) + " fit" +
                                (wrap ? "" : " (--wrap refills the paragraph)"),
                            "a line over 70 characters");
    }
  }
  if (lines.size() > qot::MaxDisplayLines) {
    problems.emplace_back(lines[qot::MaxDisplayLines].At(0),
                          "quote has " + std::to_string(lines.size()) + " lines" +
                              (wrap ? " when refilled" : "") + "; at most " +
                              std::to_string(qot::MaxDisplayLines) + " fit",
                          "more than 10 lines");
  }
}

// The bytes `lines` take in the file, one separator between lines; trailing
// empty lines count as the file stores them (not at all).
std::size_t StoredSize(const std::vector<TextLine>& lines) {
  std::size_t count = lines.size();
  while (count > 0 && lines[count - 1].cells.empty()) --count;
  std::size_t stored = count > 0 ? count - 1 : 0;
  for (std::size_t l = 0; l < count; ++l) stored += lines[l].cells.size();
  return stored;
}

bool Fits(const std::vector<TextLine>& lines) {
  std::size_t count = lines.size();
  while (count > 0 && lines[count - 1].cells.empty()) --count;
  return count <= qot::MaxDisplayLines && StoredSize(lines) <= qot::MaxLineLength;
}

std::string FirstLineOf(const RawQuote& quote) {
  for (const RawLine& line : quote.lines)
    if (line.text.find_first_not_of(" \t") != std::string::npos) return line.text;
  return quote.lines.empty() ? std::string() : quote.lines.front().text;
}

}  // namespace

PreparedQuote PrepareQuote(const RawQuote& quote, const std::string& file,
                           const BuildOptions& options) {
  PreparedQuote prepared;
  Conversion conversion;
  conversion.translit = options.translit;
  std::vector<TextLine> lines;
  lines.reserve(quote.lines.size());
  SourceLocation where{file, 0, 1};  // one copy of the file name for the quote
  for (const RawLine& raw : quote.lines) {
    where.line = raw.line;
    TextLine line = ConvertLine(raw.text, where, conversion);
    TrimTrailingSpaces(line);
    lines.push_back(std::move(line));
  }
  prepared.transliterated = conversion.transliterated;
  prepared.problems = std::move(conversion.problems);
  const std::size_t width = options.wrap ? std::min(options.wrapWidth, qot::MaxDisplayLineLength)
                                         : qot::MaxDisplayLineLength;
  const bool tooWide = std::any_of(lines.begin(), lines.end(), [width](const TextLine& line) {
    return line.cells.size() > width;
  });
  if (options.wrap && tooWide && !CompactReflowDiffers(lines, width)) {
    lines = Reflow(std::move(lines), width);
  } else if (options.wrap && tooWide) {
    // Indents kept where the quote still fits; dropped from broken lines where not.
    std::vector<TextLine> refilled = Reflow(lines, width);
    if (!Fits(refilled)) refilled = Reflow(std::move(lines), width, /*compact=*/true);
    lines = std::move(refilled);
  }
  // The viewer shows no empty line after the last separator, so a trailing
  // empty line could not be stored faithfully.
  while (!lines.empty() && lines.back().cells.empty()) lines.pop_back();
  if (lines.empty()) return prepared;
  std::vector<std::string> shown;
  shown.reserve(lines.size());
  for (const TextLine& line : lines) shown.push_back(line.Shown());
  CheckLines(lines, shown, width, options.wrap, prepared.problems);

  const std::size_t stored = StoredSize(lines);
  if (stored > qot::MaxLineLength) {
    prepared.problems.emplace_back(
        lines.front().At(0),
        "quote takes " + std::to_string(stored) + " bytes in the file; at most " +
            std::to_string(qot::MaxLineLength) + " fit, separators included",
        "over 255 bytes stored");
  }
  prepared.shown = std::move(shown);
  return prepared;
}

std::string EncodeQuoteLine(const std::vector<std::string>& shownLines) {
  std::size_t size = shownLines.empty() ? 0 : shownLines.size() - 1;
  for (const std::string& shown : shownLines) size += shown.size();
  std::string stored(size, static_cast<char>(qot::FieldSeparator));
  std::size_t at = 0;
  for (const std::string& shown : shownLines) {
    for (char c : shown)
      stored[at++] = static_cast<char>(qot::Scramble(static_cast<std::uint8_t>(c)));
    ++at;  // the separator already stands there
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

QuoteFileBuilder::QuoteFileBuilder(const BuildOptions& options, BuildLog& log)
    : options_(options), log_(log), seen_(0, StoredHash{&body_}, StoredEqual{&body_}) {}

// A quote is compared where it stands in body_: it is appended first and
// taken back when it is a repeat, so no second copy is made.
std::size_t QuoteFileBuilder::StoredHash::operator()(const Stored& s) const {
  return std::hash<std::string_view>{}(std::string_view(*body).substr(s.at, s.size));
}

bool QuoteFileBuilder::StoredEqual::operator()(const Stored& a, const Stored& b) const {
  return std::string_view(*body).substr(a.at, a.size) ==
         std::string_view(*body).substr(b.at, b.size);
}

void QuoteFileBuilder::AddSource(SourceReader& source) {
  for (const InputError& warning : source.HeaderWarnings()) log_.Warning(warning);
  for (const InputError& error : source.HeaderErrors()) log_.Error(error);
  AddHeader(source.Header());
  for (RawQuote quote; source.NextQuote(quote);) AddQuote(quote, source.Name());
}

void QuoteFileBuilder::AddHeader(const HeaderSettings& settings) { header_.Override(settings); }

void QuoteFileBuilder::AddQuote(const RawQuote& quote, const std::string& file) {
  const SourceLocation start{file, quote.lines.front().line, 1};
  if (quote.Oversized()) {
    log_.BadQuote({InputError(start,
                              "quote is " + std::to_string(quote.sourceBytes) +
                                  " bytes long in the source, far more than the " +
                                  std::to_string(qot::MaxLineLength) +
                                  " a quote is stored in; it was not read",
                              "over 255 bytes stored")},
                  FirstLineOf(quote));
    return;
  }
  if (full_ && log_.SkipBad()) {
    // Past the last quote a file holds, a skipped quote is only counted.
    log_.CountSkipped(NoRoom);
    return;
  }
  PreparedQuote prepared = PrepareQuote(quote, file, options_);
  if (!prepared.problems.empty()) {
    log_.BadQuote(prepared.problems, FirstLineOf(quote));
    return;
  }
  if (prepared.shown.empty()) return;
  const std::string stored = EncodeQuoteLine(prepared.shown);
  const std::size_t at = body_.size();
  body_ += stored;  // taken back below unless it is kept
  if (options_.unique && seen_.contains(Stored{at, stored.size()})) {
    body_.resize(at);
    log_.CountDuplicate();
    return;
  }
  if (count_ == MaxQuotes) {
    // Said once; with skipBad the rest are only counted.
    const char* kind = NoRoom;
    if (!full_) {
      const InputError error(start,
                             "more than " + std::to_string(MaxQuotes) +
                                 " quotes; a quote file holds at most " + std::to_string(MaxQuotes),
                             kind);
      if (log_.SkipBad()) {
        log_.Warning(
            InputError(start, std::string(error.what()) + "; this one and the rest are left out"));
      } else {
        log_.Error(error);
      }
      full_ = true;
    }
    if (log_.SkipBad()) log_.CountSkipped(kind);
    body_.resize(at);
    return;
  }
  log_.CountTransliterated(prepared.transliterated);
  body_ += "\r\n";
  ++count_;
  if (options_.unique) seen_.insert(Stored{at, stored.size()});
}

HeaderSettings QuoteFileBuilder::Header() const {
  HeaderSettings header = header_;
  header.Override(options_.overrides);
  return header;
}

std::string QuoteFileBuilder::Finish() {
  const HeaderSettings header = Header();
  std::string line = EncodeHeaderLine(count_, header.frame.value_or(DefaultFrameColours),
                                      header.text.value_or(DefaultTextColours),
                                      header.title.value_or(""), header.footer.value_or(""));
  line += "\r\n";
  seen_.clear();
  std::string bytes = std::move(body_);
  bytes.insert(0, line);
  return bytes;
}

BuildResult BuildQuoteFile(const std::vector<SourceFile>& sources, const BuildOptions& options) {
  std::ostringstream messages;
  BuildLog log(messages, options.skipBad);
  log.keepSkipped = true;
  QuoteFileBuilder builder(options, log);
  for (const SourceFile& source : sources) {
    builder.AddHeader(source.header);
    for (const RawQuote& quote : source.quotes) builder.AddQuote(quote, source.name);
  }
  BuildResult result;
  result.quoteCount = builder.QuoteCount();
  result.bytes = builder.Finish();
  if (log.FirstError()) throw *log.FirstError();
  result.skipped = std::move(log.skippedQuotes);
  return result;
}

}  // namespace qotmake
