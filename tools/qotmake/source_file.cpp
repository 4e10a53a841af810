// SPDX-License-Identifier: MIT
#include "source_file.h"

#include <algorithm>

#include "source_conversion.h"

namespace qotmake {
namespace {

// The lower-case spellings are matched exactly by IsHeaderKey, loosely by LooksLikeHeaderKey, and
// listed in this order in messages. ApplyHeaderValue tests the names itself and treats whatever is
// not title, footer or frame as text, so a new key needs a branch there too.
constexpr std::string_view Keys[] = {"title", "footer", "frame", "text"};

// "key: value" with a word for a key; sets `key` and the value's offset.
bool SplitKeyLine(std::string_view line, std::string_view& key, std::size_t& valueStart) {
  const auto colon = line.find(':');
  // A key has 1 to 16 characters. A space rules it out, so "He said: no" stays quote text, while
  // "Q:" passes here and is judged later.
  if (colon == std::string_view::npos || colon == 0 || colon > 16) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = line[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(i > 0 && (c == '-' || c == '_'))) return false;
  }
  key = line.substr(0, colon);
  valueStart = colon + 1;
  return true;
}

// Levenshtein distance in a single row: after step i, row[j] is the cost of turning the first i
// characters of `a` into the first j of `b`. "titel" against "title" gives 2, two substitutions.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before the overwrite, because the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A key a user surely meant for the header: a known key misspelt or in
// other case, or one naming a colour; "Q:" and "Note:" are text.
bool LooksLikeHeaderKey(std::string_view key, std::string_view value) {
  std::string lower;
  for (char c : key) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  if (lower.find("colo") != std::string::npos) return true;
  // One or two letters would be too close to a short key by chance. Longer keys may differ by 2
  // from title, footer and frame, but only by 1 from text; "Title" has distance 0 once lowered.
  if (lower.size() >= 3) {
    for (std::string_view k : Keys) {
      if (EditDistance(lower, k) <= (k.size() > 4 ? 2u : 1u)) return true;
    }
  }
  // An unknown key still counts when its value reads as a colour pair.
  return ParseColourPair(value).has_value();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void HeaderSettings::Override(const HeaderSettings& later) {
  // The location travels with its value, so a later message points at the input that set it.
  if (later.title) title = later.title, titleAt = later.titleAt;
  if (later.footer) footer = later.footer, footerAt = later.footerAt;
  if (later.frame) frame = later.frame, frameAt = later.frameAt;
  if (later.text) text = later.text, textAt = later.textAt;
}

bool IsPercentLine(std::string_view line) {
  return !line.empty() && line.find_first_not_of('%') == std::string_view::npos;
}

std::string EscapePercentLine(std::string_view line) {
  return IsPercentLine(line) ? '%' + std::string(line) : std::string(line);
}

std::string HeaderKeyList() {
  std::string list;
  for (std::string_view k : Keys) list += (list.empty() ? "" : ", ") + std::string(k);
  return list;
}

bool IsHeaderKey(std::string_view key) {
  for (std::string_view k : Keys) {
    if (k == key) return true;
  }
  return false;
}

void ApplyHeaderValue(HeaderSettings& header, std::string_view key, std::string_view value,
                      const SourceLocation& at, bool literal, bool translit) {
  SourceLocation start = at;
  if (start.column < 1) start.column = 1;
  const bool isText = key == "title" || key == "footer";
  // Colours lose their blanks even when `literal`. The column advances with each leading blank
  // removed, so errors point at the first character kept.
  if (!(isText && literal)) {
    while (!value.empty() && IsBlank(value.front())) {
      value.remove_prefix(1);
      ++start.column;
    }
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  }
  if (isText) {
    // The size test keeps a lone double quote from serving as both ends. Trimming came first, so
    // blanks inside the quotes survive.
    if (!literal && value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
      ++start.column;
    }
    (key == "title" ? header.title : header.footer) =
        ConvertTitle(value, start, key == "footer", translit, /*suggestTranslit=*/literal);
    (key == "title" ? header.titleAt : header.footerAt) = start;
    return;
  }
  // A bad pair throws before anything is assigned, leaving the earlier value and its location in
  // place.
  const auto pair = ParseColourPair(value);
  if (!pair) {
    throw Diagnostic(start, "'" + std::string(value) +
                                "' is not a colour pair; write FORE on BACK, " +
                                "each a number 0..255 or a name such as yellow or light-grey");
  }
  (key == "frame" ? header.frame : header.text) = *pair;
  (key == "frame" ? header.frameAt : header.textAt) = start;
}

// Inner quotes need no escape, since ApplyHeaderValue strips just the outermost pair: "Hi" with
// its own quotes gains a second pair and reads back unchanged.
std::string QuoteHeaderValue(const std::string& utf8) {
  const bool needsQuotes =
      !utf8.empty() && (IsBlank(utf8.front()) || IsBlank(utf8.back()) || utf8.front() == '"');
  return needsQuotes ? '"' + utf8 + '"' : utf8;
}

SourceReader::SourceReader(ByteSource& bytes, std::string name, bool translit)
    : lines_(bytes, MaxQuoteSourceBytes), name_(std::move(name)) {
  ReadHeader(translit);
}

void SourceReader::ReadHeader(bool translit) {
  bool any = false;
  for (;;) {
    if (!lines_.Next(line_)) {
      ended_ = true;
      return;
    }
    // Text and length shrink together; otherwise the equality test below would fail and a key on
    // the first line would be missed.
    if (line_.number == 1 && line_.text.starts_with("\xEF\xBB\xBF")) {
      line_.text.remove_prefix(3);
      line_.length -= 3;
    }
    std::string_view key;
    std::size_t valueStart = 0;
    const bool keyLine =
        line_.length == line_.text.size() && SplitKeyLine(line_.text, key, valueStart);
    if (keyLine && IsHeaderKey(key)) {
      any = true;
      const SourceLocation at{name_, line_.number, static_cast<int>(valueStart + 1)};
      try {
        ApplyHeaderValue(header_, key, line_.text.substr(valueStart), at, false, translit);
      } catch (const Diagnostic& error) {
        // Kept rather than thrown on, so one pass collects the errors of the whole block.
        headerErrors_.push_back(error);
      }
      continue;
    }
    if (keyLine && LooksLikeHeaderKey(key, line_.text.substr(valueStart))) {
      // Meant for the header, so not quote text; the block goes on after it.
      headerWarnings_.emplace_back(SourceLocation{name_, line_.number, 1},
                                   "'" + std::string(key) + ":' is not a header key (they are " +
                                       HeaderKeyList() + "); the line is left out");
      any = true;
      continue;
    }
    break;
  }
  // A blank line or a "%" line closes a header block.
  if (any && (line_.text.empty() || line_.text == "%")) return;
  // This line already belongs to the first quote. The view is pointed at the reader's own copy,
  // which NextQuote takes before reading further.
  pending_.assign(line_.text);
  line_.text = pending_;
  havePending_ = true;
}

bool SourceReader::NextQuote(RawQuote& quote) {
  quote.Clear();
  for (;;) {
    if (havePending_) {
      havePending_ = false;
    } else if (ended_ || !lines_.Next(line_)) {
      ended_ = true;
      // The last quote needs no closing "%".
      return !quote.lines.empty();
    }
    std::string_view text = line_.text;
    if (text == "%" && line_.length == 1) {
      // Leading or repeated separators produce no empty quotes.
      if (!quote.lines.empty()) return true;
      quote.Clear();
      continue;
    }
    // Comes after the separator test, so "%%" becomes a display line "%" and does not end the
    // quote.
    if (IsPercentLine(text) && line_.length == text.size()) text.remove_prefix(1);
    // Past the limit nothing more of the quote is kept; its first line stays for messages.
    quote.sourceBytes += line_.length + 1;
    if (quote.lines.empty() || !quote.Oversized()) quote.AddLine(text, line_.number);
    if (quote.Oversized() && quote.lines.size() > 1) {
      // Reading continues to the separator even so, and the next call starts at the following
      // quote.
      quote.lines.resize(1);
      quote.text.resize(quote.lines[0].size);
    }
  }
}

}  // namespace qotmake
