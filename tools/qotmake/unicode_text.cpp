#include "unicode_text.h"

#include <iconv.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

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

// Scripts into Latin letters, Latin into ASCII, typographic signs (™, ←)
// into their ASCII spellings, and any mark still left dropped.
icu::Transliterator* ScriptTransliterator() {
  static std::unique_ptr<icu::Transliterator> instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "Any-Latin; Latin-ASCII; Publishing-Any; NFD; [:Nonspacing Mark:] Remove; NFC",
        UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(t) : nullptr;
  }();
  return instance.get();
}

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

std::u32string TransliterateByTransforms(std::u32string_view run) {
  std::u32string latin(run);
  if (icu::Transliterator* t = ScriptTransliterator()) {
    icu::UnicodeString text = ToIcu(run);
    t->transliterate(text);
    latin = FromIcu(text);
  }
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

std::u32string Transliterate(std::u32string_view run) {
  // Loading the transforms costs more than converting megabytes of text, and
  // in most texts what needs transliterating is an accented Latin letter or
  // a stray control character; a run of only those is spelt here.
  std::u32string out;
  for (char32_t c : run) {
    const std::optional<std::u32string> simple = TransliterateWithoutTransforms(c);
    if (!simple) return TransliterateByTransforms(run);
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
