// SPDX-License-Identifier: MIT
#include "build_log.h"

#include "text/message_text.h"

namespace qotmake {
namespace {

// The start of a quote's first line, cut at a character boundary.
std::string Excerpt(const std::string& utf8) {
  constexpr std::size_t Length = 60;
  if (utf8.size() <= Length) return utf8;
  // Length counts bytes. If a three-byte character fills bytes 59 to 61, byte 60 is a continuation
  // byte, so the cut moves back to 59 and drops the character whole. The size test above
  // guarantees that utf8[60] exists.
  std::size_t cut = Length;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  return utf8.substr(0, cut) + "...";
}

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

}  // namespace

BuildLog::BuildLog(std::ostream& err, bool skipBad, std::size_t errorLimit)
    : err_(err), skipBad_(skipBad), errorLimit_(errorLimit) {}

void BuildLog::Flush() {
  err_ << out_.view();
  err_.flush();
  // Emptying the buffer keeps the destructor's Flush from printing the same messages twice.
  out_.str({});
}

void BuildLog::Held() {
  // The test runs after a message is appended, so the buffer may pass 65,536 bytes.
  if (out_.view().size() >= 1 << 16) Flush();
}

void BuildLog::Warning(const Diagnostic& warning) {
  out_ << warning.Format("warning") << '\n';
  Held();
}

void BuildLog::Note(const Diagnostic& note) {
  out_ << note.Format("note") << '\n';
  Held();
}

void BuildLog::Error(const Diagnostic& error) {
  // Counting comes first: with a limit of 20, error 20 is printed and error 21 is only counted.
  if (++errors_ <= errorLimit_) out_ << error.Format() << '\n';
  Held();
}

void BuildLog::BadQuote(const std::vector<Diagnostic>& problems, const std::string& firstLine) {
  if (problems.empty()) return;
  if (!skipBad_) {
    // Read before the loop, because Error advances the count. With 19 of 20 errors used, a quote
    // with three problems prints one and still gets its excerpt.
    const bool shown = errors_ < errorLimit_;
    for (const Diagnostic& problem : problems) Error(problem);
    if (shown) out_ << "  in the quote: " << InertText(Excerpt(firstLine)) << '\n';
    return;
  }
  out_ << InertText(problems.front().Where().ToString() +
                    ": warning: quote skipped: " + problems.front().what())
       << '\n';
  for (std::size_t i = 1; i < problems.size(); ++i)
    out_ << InertText(problems[i].Where().ToString() + ": note: and " + problems[i].what()) << '\n';
  out_ << "  in the quote: " << InertText(Excerpt(firstLine)) << '\n';
  Held();
  // One skip per quote, however many problems it has, so the counts by kind add up to `skipped_`.
  CountSkipped(problems.front().Kind());
}

void BuildLog::CountSkipped(const std::string& kind) {
  ++skipped_;
  ++skippedByKind_[kind];
}

void BuildLog::Summary(const std::string& output, std::size_t written) {
  if (Failed()) {
    out_ << "qotmake: " << Plural(errors_, "error", "errors");
    if (errors_ > errorLimit_) out_ << " (the first " << errorLimit_ << " shown)";
    out_ << "; " << InertText(output) << " not written\n";
    Flush();
    return;
  }
  // Warnings alone earn no summary, but they may still be held and need the flush.
  if (skipped_ == 0 && transliterated_ == 0 && duplicates_ == 0) return Flush();
  out_ << InertText(output) << ": " << Plural(written, "quote", "quotes") << " written, "
       << skipped_ << " skipped\n";
  // The map is ordered by key, so kinds print in the same order on each run.
  for (const auto& [kind, count] : skippedByKind_)
    out_ << "  " << count << " with " << kind << '\n';
  if (transliterated_ > 0)
    out_ << "  " << Plural(transliterated_, "character", "characters") << " transliterated\n";
  if (duplicates_ > 0)
    out_ << "  " << Plural(duplicates_, "repeated quote", "repeated quotes") << " dropped\n";
  Flush();
}

}  // namespace qotmake
