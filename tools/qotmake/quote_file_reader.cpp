#include "quote_file_reader.h"

#include <algorithm>

#include "viewer/header_number.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

constexpr char kSeparator = static_cast<char>(qot::FieldSeparator);
constexpr char kCr = static_cast<char>(qot::CarriageReturn);
constexpr char kLf = static_cast<char>(qot::LineFeed);
constexpr char kCtrlZ = static_cast<char>(qot::EndOfText);

}  // namespace

FileText ReadFileLines(std::string_view data) {
  FileText text;
  const auto ctrlZ = data.find(kCtrlZ);
  if (ctrlZ != std::string_view::npos) {
    text.stoppedAtCtrlZ = ctrlZ + 1 < data.size();
    text.bytesAfterCtrlZ = data.size() - ctrlZ - 1;
    data = data.substr(0, ctrlZ);
  }
  text.lineFeedEnds = data.find(kCr) == std::string_view::npos &&
                      data.find(kLf) != std::string_view::npos;
  std::size_t pos = 0;
  int number = 0;
  while (pos < data.size()) {
    auto end = data.find(kCr, pos);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = data.size();
    FileLine line;
    line.number = ++number;
    const std::string_view body = data.substr(pos, end - pos);
    line.fullLength = body.size();
    line.text = std::string(body.substr(0, qot::MaxLineLength));
    text.lines.push_back(std::move(line));
    pos = end + (ended ? 1 : 0);
    if (ended && pos < data.size() && data[pos] == kLf) ++pos;
  }
  if (ctrlZ != std::string_view::npos) {
    // After a finished line end the Ctrl-Z opens a line of its own.
    const bool afterLineEnd = !data.empty() && (data.back() == kCr || data.ends_with("\r\n"));
    text.ctrlZLine = afterLineEnd || number == 0 ? number + 1 : number;
  }
  return text;
}

bool HasQuoteSignature(std::string_view data) {
  return data.size() > qot::QuoteSignature.size() &&
         std::equal(qot::QuoteSignature.begin(), qot::QuoteSignature.end(), data.begin(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

HeaderNumber ParseHeaderNumber(std::string_view field) {
  HeaderNumber number;
  number.malformed = !qot::ReadHeaderNumber(field, number.value);
  return number;
}

FileHeader ParseHeaderLine(std::string_view line) {
  FileHeader header;
  // Fields 1..7 each end at the next separator; a missing one leaves the
  // field empty and the line as it was.
  std::string fields[7];
  for (int f = 0; f < 7; ++f) {
    const auto sep = line.find(kSeparator);
    if (sep == std::string_view::npos) {
      if (header.missingSeparator == 0) header.missingSeparator = f + 1;
      continue;
    }
    fields[f] = std::string(line.substr(0, sep));
    line.remove_prefix(sep + 1);
  }
  HeaderNumber* numbers[5] = {&header.quoteCount, &header.frameFore, &header.frameBack,
                              &header.textFore, &header.textBack};
  for (int n = 0; n < 5; ++n) {
    header.rawFields[n] = fields[n + 1];
    *numbers[n] = ParseHeaderNumber(fields[n + 1]);
  }
  header.title = fields[6];
  header.footer = std::string(line);
  return header;
}

std::vector<std::string> SplitQuoteLine(std::string_view stored) {
  std::vector<std::string> lines;
  while (!stored.empty()) {
    const auto sep = stored.find(kSeparator);
    const std::string_view part = stored.substr(0, sep);
    std::string shown;
    for (char c : part)
      shown.push_back(static_cast<char>(qot::Unscramble(static_cast<std::uint8_t>(c))));
    lines.push_back(std::move(shown));
    if (sep == std::string_view::npos) break;
    stored.remove_prefix(sep + 1);
  }
  return lines;
}

}  // namespace qotmake
