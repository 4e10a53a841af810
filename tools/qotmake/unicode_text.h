#pragma once
// What the Unicode library gives the quote file tool: composed (NFC) text,
// transliteration of characters into Latin letters and plain ASCII, and
// character names for messages.

#include <string>
#include <string_view>
#include <vector>

namespace qotmake {

/// A character of a source line and the 1-based column it came from.
struct SourceChar {
  char32_t c = 0;
  int column = 0;
};

/// Brings `text` into Normalization Form C: a letter and its combining marks
/// become the one composed character where Unicode has it. Each character
/// keeps the column of the first character it was made from.
void ComposeNfc(std::vector<SourceChar>& text);

/// A transliteration of `run` into Latin letters and plain ASCII (Greek and
/// Cyrillic spelt out, symbols as their usual ASCII forms); characters with
/// a code page 437 form are kept. Characters with neither are left as they
/// are; the caller decides what they become.
std::u32string Transliterate(std::u32string_view run);

/// The Unicode name of `c` ("EURO SIGN"); empty when it has none.
std::string CharacterName(char32_t c);

}  // namespace qotmake
