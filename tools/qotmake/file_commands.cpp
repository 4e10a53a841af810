// SPDX-License-Identifier: MIT
// check, dump and list: the subcommands that read a quote file and report on it.

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>
#include <ostream>

#include "checker.h"
#include "commands.h"
#include "text/diagnostic.h"
#include "dumper.h"
#include "file_io.h"
#include "text/message_text.h"
#include "quote_file_reader.h"
#include "text_encoding.h"

namespace qotmake {

// Each file gets its own ExitOf, so one that cannot be read is reported and the rest are still
// checked. A later good file does not reset the result: codes 0, 1, 0 give 1.
int RunCheck(const std::vector<std::string>& files, std::ostream& err) {
  int result = ExitDone;
  for (const std::string& file : files) {
    const int code = ExitOf(err, ExitBadInput, [&file, &err] {
      const QuoteFile read = OpenQuoteFile(file);
      const auto findings = CheckQuoteFile(read);
      for (const Finding& finding : findings) err << FormatFinding(read.name, finding) << '\n';
      return findings.empty() ? ExitDone : ExitBadInput;
    });
    if (code != ExitDone) result = code;
  }
  return result;
}

int RunDump(const DumpArguments& args, std::ostream& out, std::ostream& err) {
  TextEncoding encoding;
  // Everything that counts as a usage error is settled here, before the file is read, because a
  // Diagnostic thrown in this step gives 2 and one thrown in the next gives 1. `encoding` is
  // declared outside so that the second step can use it.
  const int refused = ExitOf(err, ExitUsage, [&] {
    if (args.encoding) encoding = TextEncoding(*args.encoding);
    if (args.output) {
      RefuseForeignOutputLink(*args.output);
      RefuseOutputAmongInputs(*args.output, {args.file});
    }
    return ExitDone;
  });
  if (refused != ExitDone) return refused;
  return ExitOf(err, ExitBadInput, [&] {
    const QuoteFile file = OpenQuoteFile(args.file);
    // The whole text is encoded before any output is opened, so a character that the set cannot
    // hold leaves an existing output file as it was.
    std::string source = encoding.Encode(DumpQuoteFile(file), file.name);
    if (args.crlf) source = WithDosLineEnds(source);
    if (args.output) {
      WriteOutputFile(*args.output, source);
    } else {
      out << source;
    }
    return ExitDone;
  });
}

namespace {

// The --match pattern, compiled; null with a message in `err` when it is no
// regular expression.
std::unique_ptr<icu::RegexPattern> CompileMatch(const std::string& pattern, bool ignoreCase,
                                                std::ostream& err) {
  UParseError where{};
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern),
                                 ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, where, status));
  if (U_SUCCESS(status) && compiled) return compiled;
  // ICU's offset counts the characters read when the error was seen, the
  // faulty one included: that character's 1-based place as it stands.
  std::string place;
  if (where.offset > 0) place = " at character " + std::to_string(where.offset);
  err << InertText("qotmake: --match '" + pattern + "' is not a regular expression: " +
                   u_errorName(status) + place)
      << '\n';
  return nullptr;
}

// The matcher refers to `text` without copying it, so its results must not be used once this
// function has returned; each call resets it before searching. find() accepts a match anywhere in
// the line, not just one covering all of it.
bool Matches(icu::RegexMatcher& matcher, const std::string& utf8) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  matcher.reset(text);
  return matcher.find();
}

}  // namespace

int RunList(const ListArguments& args, std::ostream& out, std::ostream& err) {
  std::unique_ptr<icu::RegexPattern> pattern;
  // Declared after `pattern` so that it is destroyed first, as a matcher uses the pattern it was
  // made from.
  std::unique_ptr<icu::RegexMatcher> match;
  if (args.match) {
    // Compiled before the file is opened, so a bad pattern gives 2 even when the file cannot be
    // read.
    pattern = CompileMatch(*args.match, args.ignoreCase, err);
    if (!pattern) return ExitUsage;
    UErrorCode status = U_ZERO_ERROR;
    match.reset(pattern->matcher(status));
    if (U_FAILURE(status) || !match) return ExitUsage;
  }
  return ExitOf(err, ExitBadInput, [&] {
    const QuoteFile file = OpenQuoteFile(args.file);
    const auto quotes = ShownQuotes(file);
    // The count comes from the header and is shown as 16 unsigned bits, so -1 prints as 65535. It
    // does not change with the number of quotes listed below it.
    out << "quotes: " << static_cast<std::uint16_t>(file.header.quoteCount.value) << '\n'
        << HeaderBlock(file.header);
    bool any = false;
    for (std::size_t k = 0; k < quotes.size(); ++k) {
      const std::string shown = ShownText(quotes[k].lines);
      if (match && !Matches(*match, shown)) continue;
      // Numbers are places in the file, not in the listing: if only quotes 2 and 5 match, they
      // print as 2 and 5.
      out << k + 1 << ": " << shown << '\n';
      any = true;
    }
    // Without a pattern the listing succeeds even when it is empty; with one, the header has been
    // printed already when no match gives 1.
    return any || !match ? ExitDone : ExitBadInput;
  });
}

}  // namespace qotmake
