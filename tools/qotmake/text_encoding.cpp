// SPDX-License-Identifier: MIT
#include "text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "codepage/cp437.h"
#include "text/diagnostic.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

// Stands for a byte sequence the source's character set has no character
// for: a byte no UTF-8 text holds, so the UTF-8 reader reports it.
constexpr char Undecodable = '\xFF';

struct ConverterClose {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// A converter that stops at what it cannot convert, so that the caller
// decides; null when ICU has none of that name.
Converter OpenConverter(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                      &status);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

std::string IcuName(const UConverter* converter) {
  UErrorCode status = U_ZERO_ERROR;
  const char* name = ucnv_getName(converter, &status);
  return U_SUCCESS(status) ? name : "";
}

// ICU's own name for code page 437, which every alias of it resolves to.
const std::string& Cp437IcuName() {
  static const std::string name = [] {
    const Converter cp437 = OpenConverter("ibm-437");
    return cp437 ? IcuName(cp437.get()) : std::string();
  }();
  return name;
}

class Cp437Decoding : public BlockSource {
 public:
  explicit Cp437Decoding(ByteSource& bytes) : bytes_(bytes) {}

 private:
  bool NextBlock(std::string& block) override {
    char raw[4096];
    const std::size_t got = bytes_.Read(raw, sizeof raw);
    for (std::size_t i = 0; i < got; ++i) {
      const auto b = static_cast<unsigned char>(raw[i]);
      // NUL stays a control, so that it is refused as in any text.
      if (b == 0 || IsCp437TextControl(b)) {
        block.push_back(raw[i]);
      } else {
        codepage::AppendUtf8(block, codepage::Cp437ToUnicode(b));
      }
    }
    return got > 0;
  }

  ByteSource& bytes_;
};

// Bytes through ICU into UTF-16, then UTF-8.
class IcuDecoding : public BlockSource {
 public:
  IcuDecoding(ByteSource& bytes, Converter converter)
      : bytes_(bytes), converter_(std::move(converter)) {}

 private:
  bool NextBlock(std::string& block) override {
    if (ended_) return false;
    char raw[4096];
    const std::size_t got = bytes_.Read(raw, sizeof raw);
    ended_ = got == 0;  // the last call flushes what the converter holds
    const char* source = raw;
    const char* const sourceEnd = raw + got;
    UErrorCode status = U_ZERO_ERROR;
    do {
      UChar units[4096];
      UChar* target = units;
      status = U_ZERO_ERROR;
      ucnv_toUnicode(converter_.get(), &target, units + std::size(units), &source, sourceEnd,
                     nullptr, ended_, &status);
      AppendUnits(units, target, block);
      if (status == U_ILLEGAL_CHAR_FOUND || status == U_INVALID_CHAR_FOUND ||
          status == U_TRUNCATED_CHAR_FOUND) {
        block += Undecodable;  // the stop leaves the converter ready for what follows
      } else if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) {
        throw Diagnostic(SourceLocation{}, u_errorName(status));
      }
      // A full target leaves the rest in the converter for the next call.
    } while (source != sourceEnd || status == U_BUFFER_OVERFLOW_ERROR);
    return true;
  }

  void AppendUnits(const UChar* from, const UChar* to, std::string& block) {
    for (const UChar* u = from; u != to; ++u) {
      char32_t c = *u;
      if (c >= 0xD800 && c < 0xDC00) {
        high_ = c;
        continue;
      }
      if (c >= 0xDC00 && c < 0xE000 && high_ != 0)
        c = 0x10000 + ((high_ - 0xD800) << 10) + (c - 0xDC00);
      high_ = 0;
      codepage::AppendUtf8(block, c);
    }
  }

  ByteSource& bytes_;
  Converter converter_;
  char32_t high_ = 0;  // a high surrogate waiting for its low half
  bool ended_ = false;
};

std::string Hex(unsigned char b) {
  constexpr char Digits[] = "0123456789ABCDEF";
  return {Digits[b >> 4], Digits[b & 15], 'h'};
}

std::string Quoted(char32_t c) {
  std::string glyph;
  codepage::AppendUtf8(glyph, c);
  return "'" + glyph + "'";
}

}  // namespace

std::string WithDosLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool IsCp437TextControl(unsigned char byte) {
  return byte == '\t' || byte == qot::LineFeed || byte == qot::CarriageReturn ||
         byte == qot::EndOfText;
}

TextEncoding::TextEncoding(const std::string& name) : name_(name) {
  const Converter converter = name.empty() ? nullptr : OpenConverter(name);
  if (!converter)
    throw Diagnostic(SourceLocation{"--encoding"}, "'" + name + "' is not a character set ICU knows; try "
                                      "CP437, CP850, windows-1252 or ISO-8859-1");
  icuName_ = IcuName(converter.get());
  if (icuName_ == "UTF-8") {
    kind_ = Kind::Utf8;
    name_ = "UTF-8";
  } else if (icuName_ == Cp437IcuName()) {
    kind_ = Kind::Cp437;  // the PC's table: ICU's reads 00h..1Fh as controls
  } else {
    kind_ = Kind::Icu;
  }
}

std::unique_ptr<ByteSource> TextEncoding::Decoding(ByteSource& bytes) const {
  switch (kind_) {
    case Kind::Cp437:
      return std::make_unique<Cp437Decoding>(bytes);
    case Kind::Icu:
      return std::make_unique<IcuDecoding>(bytes, OpenConverter(icuName_));
    case Kind::Utf8:
      break;
  }
  return nullptr;
}

// A message about the character at byte `pos` of `utf8`, by its line.
Diagnostic EncodeProblem(const std::string& file, std::string_view utf8, std::size_t pos,
                         const std::string& message) {
  const auto line = 1 + std::count(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(pos), '\n');
  return Diagnostic(SourceLocation{file}, "line " + std::to_string(line) + " of the text: " + message);
}

std::string TextEncoding::Encode(std::string_view utf8, const std::string& file) const {
  if (kind_ == Kind::Utf8) return std::string(utf8);
  std::string out;
  std::u16string units;
  std::vector<std::size_t> starts;  // where each unit's character starts in `utf8`
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t length = 1;
    const char32_t c = codepage::DecodeUtf8(utf8.substr(pos), length).value_or(U'\uFFFD');
    if (kind_ == Kind::Cp437) {
      const auto byte = c < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(c))
                                 : codepage::UnicodeToCp437(c);
      if (!byte || (c >= 0x80 && IsCp437TextControl(*byte))) {
        throw EncodeProblem(file, utf8, pos,
                            Quoted(c) + (byte ? " would be " + Hex(*byte) +
                                                    " in code page 437, which a DOS text reads "
                                                    "as a tab, a line end or its end"
                                              : " has no code page 437 form"));
      }
      out.push_back(static_cast<char>(*byte));
    } else if (c < 0x10000) {
      units.push_back(static_cast<char16_t>(c));
      starts.push_back(pos);
    } else {
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      starts.insert(starts.end(), 2, pos);
    }
    pos += length;
  }
  if (kind_ == Kind::Cp437) return out;
  const Converter converter = OpenConverter(icuName_);
  const UChar* source = units.data();
  const UChar* const end = source + units.size();
  for (;;) {
    char bytes[4096];
    char* target = bytes;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter.get(), &target, bytes + sizeof bytes, &source, end, nullptr,
                     /*flush=*/true, &status);
    out.append(bytes, static_cast<std::size_t>(target - bytes));
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_SUCCESS(status)) return out;
    // The stop leaves `source` just past the character it could not write.
    UChar bad[8];
    std::int8_t badLength = 8;
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_getInvalidUChars(converter.get(), bad, &badLength, &ignored);
    const auto at = static_cast<std::size_t>(source - units.data()) -
                    static_cast<std::size_t>(std::max<std::int8_t>(badLength, 1));
    std::size_t length = 1;
    const std::size_t pos = starts[std::min(at, starts.size() - 1)];
    const char32_t c = codepage::DecodeUtf8(utf8.substr(pos), length).value_or(U'\uFFFD');
    throw EncodeProblem(file, utf8, pos, Quoted(c) + " has no form in " + name_);
  }
}

}  // namespace qotmake
