// SPDX-License-Identifier: MIT
#include "checker.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "codepage/cp437.h"
#include "text/diagnostic.h"
#include "quote_file_reader.h"
#include "viewer/quote_file_format.h"
#include "viewer/quote_layout.h"

namespace qotmake {
namespace {

constexpr const char* FieldNames[5] = {"QuoteCount", "FrameFore", "FrameBack", "TextFore",
                                       "TextBack"};
constexpr const char* AllFieldNames[7] = {"signature field", "QuoteCount", "FrameFore", "FrameBack",
                                          "TextFore",        "TextBack",   "Title"};

std::string N(std::size_t n) { return std::to_string(n); }

// `word` as the shell reads it back: quoted when it holds anything but
// letters, digits and . _ - / + , :
std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("._-/+,:").find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A line feed that does not follow a carriage return is an ordinary
// character to the viewer (a stored 08h, or a footer's 0Ah): only a file
// with no carriage return at all was surely meant to have line feed ends.
void CheckLineShapes(const FileText& text, const std::string& name, std::vector<Finding>& out) {
  if (text.lineFeedEnds) {
    out.push_back({1,
                   "lines end in line feeds alone: the viewer ends lines only at a carriage "
                   "return, so it reads the whole file as one line; rebuild it with: qotmake "
                   "dump " +
                       ShellWord(name) + " | qotmake build - -o " + ShellWord(name)});
  }
  for (const FileLine& line : text.lines) {
    if (line.fullLength > qot::MaxLineLength) {
      out.push_back({line.number, "line is " + N(line.fullLength) +
                                      " bytes long; the viewer reads only the first " +
                                      N(qot::MaxLineLength)});
    }
  }
  if (text.stoppedAtCtrlZ) {
    out.push_back({text.ctrlZLine, "Ctrl-Z (1Ah) ends the text here; the " +
                                       N(text.bytesAfterCtrlZ) + " bytes after it are never read"});
  }
}

void CheckHeader(const FileHeader& header, std::vector<Finding>& out) {
  if (header.missingSeparator != 0) {
    const int field = header.missingSeparator;
    out.push_back(
        {1, std::string("header field ") + N(static_cast<std::size_t>(field)) + " (" +
                AllFieldNames[field - 1] +
                ") has no separator after it: it and every later field read as empty, and the "
                "rest of the line becomes the footer"});
  }
  const HeaderNumber* numbers[5] = {&header.quoteCount, &header.frameFore, &header.frameBack,
                                    &header.textFore, &header.textBack};
  for (int n = 0; n < 5; ++n) {
    // A field lost to a missing separator is reported once, above.
    if (!numbers[n]->malformed ||
        (header.missingSeparator != 0 && n + 2 >= header.missingSeparator))
      continue;
    out.push_back({1, std::string(FieldNames[n]) + " '" + header.rawFields[n] +
                          "' is not a number the viewer reads; it reads as 0"});
  }
  if (header.title.size() > qot::MaxTitleLength) {
    out.push_back({1, "title is " + N(header.title.size()) +
                          " characters; the viewer shows the first " + N(qot::MaxTitleLength)});
  }
  if (header.footer.size() > qot::MaxTitleLength) {
    out.push_back({1, "footer is " + N(header.footer.size()) +
                          " characters; the viewer shows the first " + N(qot::MaxTitleLength)});
  }
}

// The viewer takes the count unsigned, so a build's 32,768..65,535 are as
// meant; only a count written with a minus sign is read otherwise.
void CheckCount(const FileHeader& header, std::size_t present, std::vector<Finding>& out) {
  const std::size_t viewerCount = static_cast<std::uint16_t>(header.quoteCount.value);
  const std::string_view written = header.rawFields[0];
  const std::size_t sign = written.find_first_not_of(' ');
  if (sign != std::string_view::npos && written[sign] == '-' && viewerCount != 0 &&
      !header.quoteCount.malformed) {
    out.push_back({1, "QuoteCount is negative (" + std::string(written.substr(sign)) +
                          "); the viewer takes it as " + N(viewerCount)});
  }
  if (viewerCount == 0) {
    out.push_back({1, "QuoteCount is 0; the viewer always shows quote 1"});
  }
  if (viewerCount > present) {
    out.push_back({1, "QuoteCount is " + N(viewerCount) + " but the file holds " + N(present) +
                          " quote lines; quotes " + N(present + 1) + ".." + N(viewerCount) +
                          " show an empty box"});
  } else if (viewerCount < present) {
    const std::size_t shown = std::max<std::size_t>(viewerCount, 1);
    if (shown < present) {
      out.push_back({1, "QuoteCount is " + N(viewerCount) + " but the file holds " + N(present) +
                            " quote lines; lines " + N(shown + 2) + ".." + N(present + 1) +
                            " are never shown"});
    }
  }
}

// Text typed into the file by hand, without the offset: the stored line,
// separators aside, is printable text as it stands (ASCII or UTF-8) with
// words in it, at least three (two spaces each between letters). Shown, each
// of those spaces is a 1Eh pictograph, and the quote has no space at all
// (but at a line's end, which a build drops), where any built quote of
// several words stores its spaces as 22h and shows them. Every stored line
// is some shown text, so this can only weigh the likelier reading: a built
// quote of words joined by that pictograph alone reads as typed text too.
bool ReadsAsPlainText(std::string_view stored, const std::vector<std::string>& shown) {
  std::u32string typed;
  for (std::size_t i = 0, length = 0; i < stored.size(); i += length) {
    const auto c = codepage::DecodeUtf8(stored.substr(i), length);
    if (!c) return false;
    if (*c != static_cast<char32_t>(qot::FieldSeparator) &&
        (*c < 0x20 || (*c >= 0x7F && *c < 0xA0)))
      return false;
    typed.push_back(*c);
  }
  for (const std::string& line : shown) {
    const std::string_view kept(line.data(), line.find_last_not_of(' ') + 1);
    if (kept.find(' ') != std::string_view::npos) return false;
  }
  const auto isLetter = [](char32_t c) { return c >= 0xA0 || std::isalpha(static_cast<int>(c)); };
  int wordGaps = 0;
  for (std::size_t i = 1; i + 1 < typed.size(); ++i)
    if (typed[i] == U' ' && isLetter(typed[i - 1]) && isLetter(typed[i + 1])) ++wordGaps;
  return wordGaps >= 2;
}

void CheckPlainText(const FileLine& line, std::size_t k, const std::vector<std::string>& shown,
                    std::vector<Finding>& out) {
  if (!ReadsAsPlainText(line.text, shown)) return;
  std::string typed;
  for (const char c : line.text)
    typed += c == static_cast<char>(qot::FieldSeparator) ? " / " : std::string(1, c);
  out.push_back({line.number, "quote " + N(k) +
                                  " reads as plain text stored without the offset: \"" + typed +
                                  "\" is shown as \"" + ShownText(shown) +
                                  "\"; write it in a source and build the file"});
}

void CheckQuotes(const FileText& text, std::size_t count, std::vector<Finding>& out) {
  for (std::size_t k = 1; k <= count && k < text.lines.size(); ++k) {
    const FileLine& line = text.lines[k];
    const auto lines = SplitQuoteLine(line.text);
    if (lines.empty()) out.push_back({line.number, "quote " + N(k) + " is empty"});
    CheckPlainText(line, k, lines, out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].size() > qot::MaxDisplayLineLength) {
        out.push_back({line.number, "display line " + N(i + 1) + " of quote " + N(k) + " is " +
                                        N(lines[i].size()) + " characters; the viewer cuts it to " +
                                        N(qot::MaxDisplayLineLength)});
      }
    }
    if (lines.size() > qot::MaxDisplayLines) {
      out.push_back(
          {line.number, "quote " + N(k) + " has " + N(lines.size()) + " display lines; at most " +
                            N(qot::MaxDisplayLines) +
                            (lines.size() > qot::QuoteLineSlots
                                 ? ", and the viewer drops those after " + N(qot::QuoteLineSlots)
                                 : " belong in a quote")});
    }
  }
}

}  // namespace

std::vector<Finding> CheckQuoteFile(const QuoteFile& file) {
  std::vector<Finding> out;
  const FileText& text = file.text;
  CheckLineShapes(text, file.name, out);
  CheckHeader(file.header, out);
  const std::size_t present = text.lines.size() - 1;
  CheckCount(file.header, present, out);
  CheckQuotes(text,
              std::max<std::size_t>(static_cast<std::uint16_t>(file.header.quoteCount.value), 1),
              out);
  std::stable_sort(out.begin(), out.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return out;
}

std::string FormatFinding(const std::string& name, const Finding& finding) {
  return Diagnostic(SourceLocation{name, finding.line}, finding.message).Format("warning");
}

}  // namespace qotmake
