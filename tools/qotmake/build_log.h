// SPDX-License-Identifier: MIT
#pragma once
// What a build tells its user: every error and warning as a compiler prints
// them (the quote's first line after each bad quote), up to a limit, and the
// closing summary of what was written, skipped, replaced and dropped.

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "text/diagnostic.h"

namespace qotmake {

class BuildLog {
 public:
  /// Errors past `errorLimit` are counted, not printed. With `skipBad` a bad
  /// quote is a warning and is left out.
  BuildLog(std::ostream& err, bool skipBad, std::size_t errorLimit = 20);
  ~BuildLog() { Flush(); }
  BuildLog(const BuildLog&) = delete;
  BuildLog& operator=(const BuildLog&) = delete;

  /// Writes out what is held back: messages go out in blocks, not a write each.
  void Flush();

  /// "FILE:LINE:COLUMN: warning: MESSAGE".
  void Warning(const Diagnostic& warning);
  /// "FILE:LINE:COLUMN: note: MESSAGE", printed past the error limit too.
  void Note(const Diagnostic& note);
  /// "FILE:LINE:COLUMN: error: MESSAGE"; the build writes nothing.
  void Error(const Diagnostic& error);
  /// A quote that cannot be stored, for every reason in `problems` (at least
  /// one): errors, or with skipBad a skip counted under the first reason's
  /// kind. `firstLine` (UTF-8) shows which quote it is.
  void BadQuote(const std::vector<Diagnostic>& problems, const std::string& firstLine);
  /// A quote left out (skipBad only) without a message of its own, counted
  /// under `kind`.
  void CountSkipped(const std::string& kind);
  void CountTransliterated(std::size_t characters) { transliterated_ += characters; }
  void CountDuplicate() { ++duplicates_; }

  bool SkipBad() const { return skipBad_; }
  bool Failed() const { return errors_ > 0; }
  std::size_t Skipped() const { return skipped_; }

  /// After a failed build: how many errors and that nothing was written.
  /// Otherwise, when anything was skipped, replaced or dropped: "OUTPUT: N
  /// quotes written, M skipped" and the counts by reason.
  void Summary(const std::string& output, std::size_t written);

 private:
  void Held();  // flushes once a block is held

  std::ostream& err_;
  std::ostringstream out_;
  bool skipBad_;
  std::size_t errorLimit_;
  std::size_t errors_ = 0;
  std::size_t skipped_ = 0;
  std::map<std::string, std::size_t> skippedByKind_;
  std::size_t transliterated_ = 0;
  std::size_t duplicates_ = 0;
};

}  // namespace qotmake
