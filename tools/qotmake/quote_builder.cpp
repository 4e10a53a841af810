// SPDX-License-Identifier: MIT
#include "quote_builder.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "codepage/cp437.h"
#include "quote_file_writer.h"
#include "text/reflow.h"
#include "source_conversion.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

// Turns quotes, from source text or from existing quote files, into the body and header line of a
// new quote file. Both kinds of input first merge their header settings and then pass their quotes
// to AddQuote, which lets a quote into body_ only after PrepareQuote has converted, refilled and
// checked it. The count and the merged header build up over the inputs, so HeaderLine is to be
// asked after the last one. The set of quotes already seen refers to ranges of body_, so those
// bytes must stay where they are until TakeBody.
std::string GlyphOf(std::uint8_t shown) {
  std::string glyph;
  codepage::AppendUtf8(glyph, codepage::Cp437ToUnicode(shown));
  return glyph;
}

constexpr const char* NoRoom = "no room left (a file holds 65535 quotes)";

// Shown bytes whose stored form the file cannot hold.
constexpr const char* UnstorableReason(std::uint8_t shown, bool opensQuote) {
  // The scrambled byte is tested, since that is what stands in the file. A line feed matters only
  // at the very start of a quote, right behind the CR LF that ends the one before.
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
constexpr std::uint8_t UnstorableLimit = [] {
  // The search runs down from 255 with `opensQuote` true, the stricter case, so the limit holds
  // for every position. If 40 were the highest byte with a reason, the limit would be 41. `b` is
  // an int so that it can reach -1 and end the loop.
  int b = 255;
  while (b >= 0 && !UnstorableReason(static_cast<std::uint8_t>(b), true)) --b;
  return static_cast<std::uint8_t>(b + 1);
}();

bool MayHoldUnstorable(std::string_view shown) {
  // True only says that some byte is below the limit, perhaps a storable one, and CheckLines then
  // asks byte by byte; false is final.
  unsigned char low = 0;
  for (char c : shown)
    low |= static_cast<unsigned char>(static_cast<std::uint8_t>(c) < UnstorableLimit);
  return low != 0;
}

void CheckLines(const DisplayText& text, const RawQuote& quote, const std::string& file,
                std::size_t width, bool wrap, std::vector<Diagnostic>& problems) {
  for (std::size_t l = 0; l < text.LineCount(); ++l) {
    const std::string_view shown = text.Shown(l);
    const std::size_t checked = MayHoldUnstorable(shown) ? shown.size() : 0;
    for (std::size_t i = 0; i < checked; ++i) {
      const auto b = static_cast<std::uint8_t>(shown[i]);
      if (const char* why = UnstorableReason(b, l == 0 && i == 0)) {
        problems.emplace_back(text.At(l, i, quote, file),
                              "'" + GlyphOf(b) + "' cannot be stored: " + why,
                              "a character the file cannot store");
      }
    }
    if (shown.size() > width) {
      // Position `width` is the first character that no longer fits: with 70, the 71st. Shown text
      // has one byte a character, so its size is its length on screen.
      problems.emplace_back(text.At(l, width, quote, file),
                            "line is " + std::to_string(shown.size()) +
                                " characters long; at most " + std::to_string(width) + " fit" +
                                (wrap ? "" : " (--wrap refills the paragraph)"),
                            "a line over 70 characters");
    }
  }
  if (text.LineCount() > qot::MaxDisplayLines) {
    problems.emplace_back(text.At(qot::MaxDisplayLines, 0, quote, file),
                          "quote has " + std::to_string(text.LineCount()) + " lines" +
                              (wrap ? " when refilled" : "") + "; at most " +
                              std::to_string(qot::MaxDisplayLines) + " fit",
                          "more than 10 lines");
  }
}

// The lines of `text` without its trailing empty ones, which the file does
// not store.
std::size_t StoredLines(const DisplayText& text) {
  std::size_t count = text.LineCount();
  while (count > 0 && text.Width(count - 1) == 0) --count;
  return count;
}

// The bytes `text` takes in the file, one separator between lines.
std::size_t StoredSize(const DisplayText& text) {
  const std::size_t count = StoredLines(text);
  // Guards the subtraction when no line is left. Widths 5, 0, 3, 0 count as three lines: two
  // separators and 8 bytes of text, 10 in all.
  std::size_t stored = count > 0 ? count - 1 : 0;
  for (std::size_t l = 0; l < count; ++l) stored += text.Width(l);
  return stored;
}

bool Fits(const DisplayText& text) {
  return StoredLines(text) <= qot::MaxDisplayLines && StoredSize(text) <= qot::MaxLineLength;
}

std::string FirstLineOf(const RawQuote& quote) {
  // The first line with more than blanks and tabs stands for the quote in messages; if all are
  // blank the first one serves, and an empty string if there are none.
  for (std::size_t l = 0; l < quote.lines.size(); ++l)
    if (quote.Line(l).find_first_not_of(" \t") != std::string_view::npos)
      return std::string(quote.Line(l));
  return quote.lines.empty() ? std::string() : std::string(quote.Line(0));
}

// A quote file's header as the viewer shows it, as settings of a source's
// header block, all placed at its first line; colours a header block could
// not give are errors.
HeaderSettings SettingsOf(const QuoteFile& file, std::vector<Diagnostic>& errors) {
  const FileHeader& stored = file.header;
  const SourceLocation headerLine{file.name, 1};
  HeaderSettings header;
  // Title and footer are set even when empty, so an empty title from the first quote file counts
  // as given, and a later input's different title is dropped for it.
  header.title = stored.title.substr(0, std::min(stored.title.size(), qot::MaxTitleLength));
  header.footer = stored.footer.substr(0, std::min(stored.footer.size(), qot::MaxTitleLength));
  header.titleAt = header.footerAt = header.frameAt = header.textAt = headerLine;
  const auto colours = [&](const char* what, const HeaderNumber& fore, const HeaderNumber& back,
                           std::optional<ColourPair>& pair) {
    const ColourPair read{fore.value, back.value};
    if (read.fore < 0 || read.fore > 255 || read.back < 0 || read.back > 255) {
      errors.emplace_back(headerLine, std::string(what) + " colours " + ColourPairText(read) +
                                          " are not colours 0..255");
    } else {
      pair = read;
    }
  };
  colours("frame", stored.frameFore, stored.frameBack, header.frame);
  colours("text", stored.textFore, stored.textBack, header.text);
  return header;
}

}  // namespace

// `out` may hold an earlier quote: AddQuote passes the same object each time, so its buffers are
// reused. Bad characters and sizes are collected in `out.problems`, and a text left without lines
// means an empty quote.
void PrepareQuote(const RawQuote& quote, const std::string& file, const BuildOptions& options,
                  PreparedQuote& out) {
  Conversion conversion;
  conversion.translit = options.translit;
  conversion.encoding = options.encoding.Name();
  ConvertQuote(quote, file, conversion, out.text);
  out.transliterated = conversion.transliterated;
  out.firstNoForm = conversion.firstNoForm;
  out.problems = std::move(conversion.problems);
  const std::size_t width = options.wrap ? std::min(options.wrapWidth, qot::MaxDisplayLineLength)
                                         : qot::MaxDisplayLineLength;
  bool tooWide = false;
  for (std::size_t l = 0; l < out.text.LineCount(); ++l)
    tooWide = tooWide || out.text.Width(l) > width;
  // A quote whose lines are all narrow enough keeps its line breaks, even with wrapping on.
  if (options.wrap && tooWide) {
    // The result goes to `spare` so that `text` is still whole for a second, compact attempt.
    Reflow(out.text, width, false, out.spare);
    // Indents kept where the quote still fits; dropped from broken lines where not.
    if (CompactReflowDiffers(out.text, width) && !Fits(out.spare))
      Reflow(out.text, width, /*compact=*/true, out.spare);
    std::swap(out.text, out.spare);
  }
  // The viewer shows no empty line after the last separator, so a trailing
  // empty line could not be stored faithfully.
  while (out.text.LineCount() > 0 && out.text.Width(out.text.LineCount() - 1) == 0)
    out.text.DropLastLine();
  if (out.text.LineCount() == 0) return;
  CheckLines(out.text, quote, file, width, options.wrap, out.problems);

  const std::size_t stored = StoredSize(out.text);
  if (stored > qot::MaxLineLength) {
    out.problems.emplace_back(out.text.At(0, 0, quote, file),
                              "quote takes " + std::to_string(stored) +
                                  " bytes in the file; at most " +
                                  std::to_string(qot::MaxLineLength) + " fit, separators included",
                              "over 255 bytes stored");
  }
}

PreparedQuote PrepareQuote(const RawQuote& quote, const std::string& file,
                           const BuildOptions& options) {
  PreparedQuote prepared;
  PrepareQuote(quote, file, options, prepared);
  return prepared;
}

// The hash and equality functors keep the address of body_, so body_ has to stay in this object.
// Its growth does no harm, as entries are offsets and the bytes are fetched anew for each
// comparison.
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

// The reserve is a guess, and body_ still grows past it if need be. Its ceiling is 65535 quotes of
// 255 bytes and a CR LF: 65535 * 257 = 16842495 bytes.
void QuoteFileBuilder::ExpectSources(std::size_t sourceBytes) {
  // Quotes are seldom stored longer than their sources, and never past what
  // a file of the most quotes takes. Pages reserved and not written cost
  // no memory.
  body_.reserve(std::min(sourceBytes, MaxQuotes * (qot::MaxLineLength + 2)));
}

void QuoteFileBuilder::AddSource(SourceReader& source) {
  // Findings belong to one source; left standing, they would sway the hint for the next.
  findings_ = {};
  for (const Diagnostic& warning : source.HeaderWarnings()) log_.Warning(warning);
  for (const Diagnostic& error : source.HeaderErrors()) {
    Found(error.Kind());
    log_.Error(error);
  }
  AddHeader(source.Header(), source.Name());
  for (RawQuote quote; source.NextQuote(quote);) AddQuote(quote, source.Name());
  // One hint for the whole source, once all of it is read: whether it is
  // text in its character set at all decides what to suggest.
  if (const auto hint =
          ConversionHint(findings_, source.DosLineEnds(), options_.encoding.Name()))
    log_.Note(Diagnostic(SourceLocation{source.Name()}, *hint));
}

void QuoteFileBuilder::Found(const std::string& kind) {
  findings_.undecodable =
      findings_.undecodable || kind == UndecodableKind(options_.encoding.Name());
  findings_.noForm = findings_.noForm || kind == NoGlyph;
}

void QuoteFileBuilder::AddQuoteFile(QuoteFile file) {
  const QuoteFile meant = AsMeant(std::move(file));
  std::vector<Diagnostic> errors;
  const HeaderSettings header = SettingsOf(meant, errors);
  for (const Diagnostic& error : errors) log_.Error(error);
  AddHeader(header, meant.name);
  RawQuote raw;
  for (const ShownQuote& quote : ShownQuotes(meant)) {
    raw.Clear();
    for (std::size_t l = 0; l < quote.lines.size(); ++l) {
      // The shown text goes back to UTF-8 and through AddQuote like a source quote, so the checks,
      // refilling and duplicate test hold for merged files as well. All lines of a quote share one
      // line number; the column tells them apart.
      raw.AddLine(codepage::Cp437ToUtf8(quote.lines[l]), quote.line,
                  static_cast<int>(quote.columns[l]));
    }
    if (!raw.lines.empty()) AddQuote(raw, meant.name);
  }
}

void QuoteFileBuilder::AddHeader(const HeaderSettings& settings, const std::string& input) {
  const HeaderSettings& options = options_.overrides;
  std::vector<std::string> dropped;
  const SourceLocation* at = nullptr;
  const auto take = [&](const char* key, const auto& value, auto& kept, const SourceLocation& from,
                        SourceLocation& keptAt, bool overridden, const auto& describe) {
    if (!value) return;
    // Each setting is decided on its own: the first input that gives it wins, so the title may
    // come from one input and the colours from another. headerFrom_ keeps the first input that
    // gave any setting.
    if (!kept) {
      kept = value;
      keptAt = from;
      if (headerFrom_.empty()) headerFrom_ = input;
    } else if (*kept != *value && !overridden) {
      // Reached only for a value that differs from the kept one and that no option replaces; an
      // equal or overridden one is no loss to report.
      dropped.push_back(std::string(key) + ' ' + describe(*value));
      if (at == nullptr) at = &from;
    }
  };
  const auto text = [](const std::string& shown) {
    return '"' + codepage::Cp437ToUtf8(shown) + '"';
  };
  take("title", settings.title, header_.title, settings.titleAt, header_.titleAt,
       options.title.has_value(), text);
  take("footer", settings.footer, header_.footer, settings.footerAt, header_.footerAt,
       options.footer.has_value(), text);
  take("frame", settings.frame, header_.frame, settings.frameAt, header_.frameAt,
       options.frame.has_value(), ColourPairText);
  take("text", settings.text, header_.text, settings.textAt, header_.textAt,
       options.text.has_value(), ColourPairText);
  if (dropped.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < dropped.size(); ++i)
    list += (i == 0 ? "" : i + 1 == dropped.size() ? " and " : ", ") + dropped[i];
  log_.Warning(Diagnostic(*at, "the output keeps the header of " + headerFrom_ + "; this " + list +
                                   (dropped.size() == 1 ? " is" : " are") + " dropped"));
}

void QuoteFileBuilder::AddQuote(const RawQuote& quote, const std::string& file) {
  const SourceLocation start = quote.LineStart(file, 0);
  if (quote.Oversized()) {
    log_.BadQuote({Diagnostic(start,
                              "quote is " + std::to_string(quote.sourceBytes) +
                                  " bytes long in the source, far more than the " +
                                  std::to_string(qot::MaxLineLength) +
                                  " a quote is stored in; it was not read",
                              "over 255 bytes stored")},
                  FirstLineOf(quote));
    return;
  }
  // Without skipBad the later quotes are still prepared, so their own problems are reported too.
  if (full_ && log_.SkipBad()) {
    // Past the last quote a file holds, a skipped quote is only counted.
    log_.CountSkipped(NoRoom);
    return;
  }
  PrepareQuote(quote, file, options_, prepared_);
  // Noted before the returns below, since refused quotes are the ones the hint for the source is
  // about.
  for (const Diagnostic& problem : prepared_.problems) Found(problem.Kind());
  if (findings_.example == 0) findings_.example = prepared_.firstNoForm;
  if (!prepared_.problems.empty()) {
    log_.BadQuote(prepared_.problems, FirstLineOf(quote));
    return;
  }
  if (prepared_.text.LineCount() == 0) return;
  const std::size_t at = body_.size();
  // Taken back below unless it is kept.
  const DisplayText& text = prepared_.text;
  AppendStoredQuote(
      text.LineCount(), [&text](std::size_t l) { return text.Shown(l); }, body_);
  const std::size_t size = body_.size() - at;
  // Looked up before the CR LF is added, so that ranges cover the quote alone. The new range is
  // not in the set yet, so it can only match an earlier quote.
  if (options_.unique && seen_.contains(Stored{at, size})) {
    body_.resize(at);
    log_.CountDuplicate();
    return;
  }
  // The 65536th quote to get this far finds the file full. With `unique`, repeats have been taken
  // out by then, so they use up no room.
  if (count_ == MaxQuotes) {
    // Said once; with skipBad the rest are only counted.
    const char* kind = NoRoom;
    if (!full_) {
      const Diagnostic error(start,
                             "more than " + std::to_string(MaxQuotes) +
                                 " quotes; a quote file holds at most " + std::to_string(MaxQuotes),
                             kind);
      if (log_.SkipBad()) {
        log_.Warning(
            Diagnostic(start, std::string(error.what()) + "; this one and the rest are left out"));
      } else {
        log_.Error(error);
      }
      full_ = true;
    }
    if (log_.SkipBad()) log_.CountSkipped(kind);
    body_.resize(at);
    return;
  }
  // Counted only here, so that refused, repeated and surplus quotes do not add to it.
  log_.CountTransliterated(prepared_.transliterated);
  body_ += "\r\n";
  ++count_;
  // Entered only once the quote is kept for good; later resizes cut at a higher offset, so the
  // range stays valid.
  if (options_.unique) seen_.insert(Stored{at, size});
}

HeaderSettings QuoteFileBuilder::Header() const {
  // Works on a copy: header_ must go on holding what the inputs gave, as AddHeader compares later
  // inputs with it.
  HeaderSettings header = header_;
  header.Override(options_.overrides);
  return header;
}

std::string QuoteFileBuilder::HeaderLine() const {
  const HeaderSettings header = Header();
  // Defaults come in only here; put into header_ earlier, they would pass for a setting and shut
  // out later inputs.
  return EncodeHeaderLine(count_, header.frame.value_or(DefaultFrameColours),
                          header.text.value_or(DefaultTextColours), header.title.value_or(""),
                          header.footer.value_or("")) +
         "\r\n";
}

std::string QuoteFileBuilder::TakeBody() {
  // The entries are ranges of body_, so they go before its bytes do. HeaderLine still works
  // afterwards, as it uses only the count and the settings.
  seen_.clear();
  return std::move(body_);
}

}  // namespace qotmake
