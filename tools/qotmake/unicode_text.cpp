// SPDX-License-Identifier: MIT
#include "unicode_text.h"

#include <iconv.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "codepage/cp437.h"

namespace qotmake {
namespace {

// Below U+0300 every character is composed already and none combines with
// the character before it.
constexpr char32_t FirstCombining = 0x300;

icu::UnicodeString ToIcu(std::u32string_view text) {
  return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                       static_cast<int32_t>(text.size()));
}

std::u32string FromIcu(const icu::UnicodeString& text) {
  std::u32string out;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
    out.push_back(static_cast<char32_t>(text.char32At(i)));
  return out;
}

const icu::Normalizer2* Nfc() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  return U_SUCCESS(status) ? nfc : nullptr;
}

const icu::Normalizer2* Nfd() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  return U_SUCCESS(status) ? nfd : nullptr;
}

// Each language's BGN/PCGN transform, in the order of Cyrillic's values.
constexpr const char* CyrillicTransforms[] = {"Russian-Latin/BGN", "Ukrainian-Latin/BGN",
                                              "Belarusian-Latin/BGN", "Serbian-Latin/BGN",
                                              "Macedonian-Latin/BGN"};

// Cyrillic by its language's romanisation, with the dots and primes that
// mark letter boundaries and soft and hard signs left out, as readers of
// English texts know the names (Pushkin, Tsitaty); other scripts into Latin
// letters, Latin into ASCII, typographic signs (™, ←) into their ASCII
// spellings, and any mark still left dropped. Each chain is built on first
// use, and a text without Cyrillic takes the one without a romanisation:
// loading one costs more than the whole build of most texts.
icu::Transliterator* ScriptTransliterator(std::optional<Cyrillic> language) {
  static std::unique_ptr<icu::Transliterator> instances[1 + std::size(CyrillicTransforms)];
  const std::size_t index = language ? 1 + static_cast<std::size_t>(*language) : 0;
  std::unique_ptr<icu::Transliterator>& instance = instances[index];
  if (!instance) {
    std::string id = "Any-Latin; Latin-ASCII; Publishing-Any; NFD; [:Nonspacing Mark:] Remove; NFC";
    if (language)
      id = CyrillicTransforms[index - 1] + std::string("; [\\u00B7\\u02B9\\u02BA] Remove; ") + id;
    UErrorCode status = U_ZERO_ERROR;
    instance.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id),
                                                       UTRANS_FORWARD, status));
    if (U_FAILURE(status)) instance.reset();
  }
  return instance.get();
}

struct CyrillicLetters {
  std::u32string_view letters;  // small letters; their capitals count too
  Cyrillic language;
};

// Letters of one language's alphabet alone, Belarusian's before Ukrainian's
// (both have і), and those Serbian shares with Macedonian counted as Serbian.
constexpr CyrillicLetters DistinctLetters[] = {
    {U"\u045E", Cyrillic::Belarusian},
    {U"\u0491\u0454\u0456\u0457", Cyrillic::Ukrainian},
    {U"\u0453\u045C\u0455", Cyrillic::Macedonian},
    {U"\u0452\u045B\u0458\u0459\u045A\u045F", Cyrillic::Serbian},
};

// What ICU leaves (currency signs and the like) glibc spells in ASCII: its
// transliteration table of the C locale, which qotmake never leaves.
std::string AsciiByIconv(char32_t c) {
  static const iconv_t cd = ::iconv_open("ASCII//TRANSLIT", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                static_cast<char>((c >> 16) & 0xFF), static_cast<char>((c >> 24) & 0xFF)};
  char out[32];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = sizeof in;
  std::size_t outLeft = sizeof out;
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return "";
  const std::string ascii(out, static_cast<std::size_t>(outPtr - out));
  // glibc writes "?" for what it cannot spell; the caller says so itself.
  return ascii == "?" ? "" : ascii;
}

}  // namespace

void ComposeNfc(std::vector<SourceChar>& text) {
  const icu::Normalizer2* nfc = Nfc();
  if (nfc == nullptr) return;
  bool plain = true;
  for (const SourceChar& s : text) plain = plain && s.c < FirstCombining;
  if (plain) return;
  // Each segment from one character with a boundary before it to the next
  // composes on its own, so columns follow segment by segment.
  std::vector<SourceChar> out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start + 1;
    while (end < text.size() && !nfc->hasBoundaryBefore(static_cast<UChar32>(text[end].c))) ++end;
    if (end - start == 1 && text[start].c < FirstCombining) {
      out.push_back(text[start]);
    } else {
      std::u32string segment;
      for (std::size_t i = start; i < end; ++i) segment.push_back(text[i].c);
      UErrorCode status = U_ZERO_ERROR;
      const icu::UnicodeString composed = nfc->normalize(ToIcu(segment), status);
      if (U_FAILURE(status)) {
        out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(start),
                   text.begin() + static_cast<std::ptrdiff_t>(end));
      } else {
        for (char32_t c : FromIcu(composed)) out.push_back({c, text[start].from});
      }
    }
    start = end;
  }
  text = std::move(out);
}

Cyrillic CyrillicLanguage(std::u32string_view text) {
  for (const CyrillicLetters& distinct : DistinctLetters) {
    for (const char32_t c : text) {
      const auto lower = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
      if (lower >= 0x400 && lower < 0x500 &&
          distinct.letters.find(lower) != std::u32string_view::npos)
        return distinct.language;
    }
  }
  return Cyrillic::Russian;
}

bool IsWordCharacter(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

std::u32string TransliterateByTransforms(std::u32string_view run, Cyrillic language) {
  std::u32string latin(run);
  // A one-letter word is spelt as the start of a word, not as an abbreviation in capitals.
  const bool capital = run.size() == 1 && u_isupper(static_cast<UChar32>(run.front()));
  if (capital) latin.front() = static_cast<char32_t>(u_tolower(static_cast<UChar32>(run.front())));
  const bool cyrillic =
      std::any_of(run.begin(), run.end(), [](char32_t c) { return c >= 0x400 && c < 0x530; });
  if (icu::Transliterator* t =
          ScriptTransliterator(cyrillic ? std::optional(language) : std::nullopt)) {
    icu::UnicodeString text = ToIcu(latin);
    t->transliterate(text);
    latin = FromIcu(text);
  }
  if (capital && !latin.empty())
    latin.front() = static_cast<char32_t>(u_totitle(static_cast<UChar32>(latin.front())));
  std::u32string out;
  for (char32_t c : latin) {
    if (c < 0x80 || codepage::UnicodeToCp437(c)) {
      out.push_back(c);
      continue;
    }
    const std::string ascii = AsciiByIconv(c);
    if (ascii.empty()) {
      out.push_back(c);
    } else {
      for (char a : ascii) out.push_back(static_cast<unsigned char>(a));
    }
  }
  return out;
}

std::optional<std::u32string> TransliterateWithoutTransforms(char32_t c) {
  // The ASCII letters of a word spelt whole, above all.
  if (c >= 0x20 && c < 0x7F) return std::u32string(1, c);
  const int8_t type = u_charType(static_cast<UChar32>(c));
  if (type == U_CONTROL_CHAR) return std::u32string(1, c);
  // A mark of its own script (Hebrew points) is spelt by that script's transform.
  UErrorCode status = U_ZERO_ERROR;
  if (type == U_NON_SPACING_MARK &&
      uscript_getScript(static_cast<UChar32>(c), &status) == USCRIPT_INHERITED && U_SUCCESS(status))
    return std::u32string();
  const icu::Normalizer2* nfd = Nfd();
  icu::UnicodeString parts;
  if (nfd == nullptr || !nfd->getDecomposition(static_cast<UChar32>(c), parts)) return std::nullopt;
  const std::u32string decomposed = FromIcu(parts);
  // Signs with marks (≠) have spellings of their own.
  const char32_t base = decomposed.empty() ? 0 : decomposed.front();
  if (!((base >= U'a' && base <= U'z') || (base >= U'A' && base <= U'Z'))) return std::nullopt;
  for (std::size_t i = 1; i < decomposed.size(); ++i) {
    if (u_charType(static_cast<UChar32>(decomposed[i])) != U_NON_SPACING_MARK) return std::nullopt;
  }
  return decomposed.substr(0, 1);
}

std::u32string Transliterate(std::u32string_view run, Cyrillic language) {
  // Loading the transforms costs more than converting megabytes of text, and
  // in most texts what needs transliterating is an accented Latin letter or
  // a stray control character; a run of only those is spelt here.
  std::u32string out;
  for (char32_t c : run) {
    const std::optional<std::u32string> simple = TransliterateWithoutTransforms(c);
    if (!simple) return TransliterateByTransforms(run, language);
    out += *simple;
  }
  return out;
}

std::string CharacterName(char32_t c) {
  char name[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      u_charName(static_cast<UChar32>(c), U_EXTENDED_CHAR_NAME, name, sizeof name, &status);
  if (U_FAILURE(status) || length <= 0) return "";
  return std::string(name, static_cast<std::size_t>(length));
}

}  // namespace qotmake
