#include "source_file.h"

#include "source_text.h"

namespace qotmake {
namespace {

constexpr std::string_view kKeys[] = {"title", "footer", "frame", "text"};

// Splits at LF, dropping a CR before it; a last line without LF counts.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool IsPercentLine(std::string_view line) {
  return !line.empty() && line.find_first_not_of('%') == std::string_view::npos;
}

// "key: value" with a known key; sets `key` and the value's offset.
bool SplitHeaderLine(std::string_view line, std::string_view& key, std::size_t& valueStart) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || !IsHeaderKey(line.substr(0, colon))) return false;
  key = line.substr(0, colon);
  valueStart = colon + 1;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void HeaderSettings::Override(const HeaderSettings& later) {
  if (later.title) title = later.title;
  if (later.footer) footer = later.footer;
  if (later.frame) frame = later.frame;
  if (later.text) text = later.text;
}

bool IsHeaderKey(std::string_view key) {
  for (std::string_view k : kKeys) {
    if (k == key) return true;
  }
  return false;
}

void ApplyHeaderValue(HeaderSettings& header, std::string_view key, std::string_view value,
                      const SourceLocation& at, bool literal) {
  SourceLocation start = at;
  if (start.column < 1) start.column = 1;
  const bool isText = key == "title" || key == "footer";
  if (!(isText && literal)) {
    while (!value.empty() && IsBlank(value.front())) {
      value.remove_prefix(1);
      ++start.column;
    }
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  }
  if (isText) {
    if (!literal && value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
      ++start.column;
    }
    (key == "title" ? header.title : header.footer) = ConvertTitle(value, start, key == "footer");
    return;
  }
  const auto pair = ParseColourPair(value);
  if (!pair) {
    throw InputError(start, "'" + std::string(value) +
                                "' is not a colour pair; write FORE on BACK, " +
                                "each a number 0..255 or a name such as yellow or light-grey");
  }
  (key == "frame" ? header.frame : header.text) = *pair;
}

std::string QuoteHeaderValue(const std::string& utf8) {
  const bool needsQuotes =
      !utf8.empty() && (IsBlank(utf8.front()) || IsBlank(utf8.back()) || utf8.front() == '"');
  return needsQuotes ? '"' + utf8 + '"' : utf8;
}

SourceFile ParseSource(std::string_view text, const std::string& name) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  SourceFile source;
  source.name = name;
  const auto lines = SplitLines(text);
  std::size_t i = 0;
  for (std::string_view key; i < lines.size(); ++i) {
    std::size_t valueStart = 0;
    if (!SplitHeaderLine(lines[i], key, valueStart)) break;
    const SourceLocation at{name, static_cast<int>(i + 1), static_cast<int>(valueStart + 1)};
    ApplyHeaderValue(source.header, key, lines[i].substr(valueStart), at);
  }
  // A blank line or a "%" line closes a header block.
  if (i > 0 && i < lines.size() && (lines[i].empty() || lines[i] == "%")) ++i;

  RawQuote quote;
  for (; i <= lines.size(); ++i) {
    if (i == lines.size() || lines[i] == "%") {
      if (!quote.lines.empty()) source.quotes.push_back(std::move(quote));
      quote = RawQuote{};
      continue;
    }
    std::string_view line = lines[i];
    if (IsPercentLine(line)) line.remove_prefix(1);
    quote.lines.push_back({std::string(line), static_cast<int>(i + 1)});
  }
  return source;
}

}  // namespace qotmake
