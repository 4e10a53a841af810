// SPDX-License-Identifier: MIT
#pragma once
// The one message type of the quote file tool: what it says about an input
// or an output (an error, a warning, a note), with the place it concerns,
// printed the way a compiler prints one. Thrown, it stops the current step.

#include <stdexcept>
#include <string>

namespace qotmake {

/// A place in an input or an output: file name, 1-based line and column; 0
/// leaves that part out of the printed form.
struct SourceLocation {
  std::string file;
  int line = 0;
  int column = 0;

  /// "FILE:LINE:COLUMN", "FILE:LINE" or "FILE", as far as the parts are known.
  std::string ToString() const;
};

/// A message and its place; whether it is an error or a warning is the
/// caller's to say when printing it.
class Diagnostic : public std::runtime_error {
 public:
  /// `kind` is a short name of the sort of problem, for summaries.
  Diagnostic(SourceLocation where, const std::string& message, std::string kind = "")
      : std::runtime_error(message), where_(std::move(where)), kind_(std::move(kind)) {}

  const SourceLocation& Where() const { return where_; }
  const std::string& Kind() const { return kind_; }
  /// "FILE:LINE:COLUMN: SEVERITY: MESSAGE", every byte of it shown inert
  /// (InertText): the name and the message may quote the input.
  std::string Format(const char* severity = "error") const;

 private:
  SourceLocation where_;
  std::string kind_;
};

}  // namespace qotmake
