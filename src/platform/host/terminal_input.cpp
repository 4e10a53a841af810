#include "platform/host/terminal_input.h"

#include "codepage/cp437.h"
#include "platform/host/terminal_keys.h"

namespace host {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::uint16_t kEscapeKey = 0x011B;

InputEvent KeyEvent(std::uint16_t key, std::size_t length) {
  if (key == 0) return {InputKind::Dropped, length, 0, {}};
  return {InputKind::Key, length, key, {}};
}

InputEvent NeedMore() { return {}; }

// A control sequence's numeric parameters: the first number and the xterm
// modifier bits from the second (given as modifiers + 1).
struct Parameters {
  int number = 0;
  int modifiers = 0;
};

Parameters ParseParameters(std::string_view text) {
  Parameters p;
  int values[2] = {0, 0};
  int field = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (values[field] < 10000) values[field] = values[field] * 10 + (c - '0');
    } else if (c == ';') {
      if (++field > 1) break;
    }
  }
  p.number = values[0];
  p.modifiers = values[1] > 0 ? values[1] - 1 : 0;
  return p;
}

// The end of a control sequence that starts at `start`: the index after its
// final byte (40h..7Eh), or 0 when the bytes end first. Parameter and
// intermediate bytes (20h..3Fh) come before the final byte; anything else
// ends the sequence where it stands.
std::size_t SequenceEnd(std::string_view bytes, std::size_t start) {
  for (std::size_t i = start; i < bytes.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(bytes[i]);
    if (c >= 0x40 && c <= 0x7E) return i + 1;
    if (c < 0x20 || c > 0x3F) return i;
  }
  return 0;
}

InputEvent DecodeCsi(std::string_view bytes, bool final) {
  if (bytes.size() > 2 && (bytes[2] == '<' || bytes[2] == 'M')) {
    const MouseDecode mouse = DecodeMouseReport(bytes);
    if (mouse.status == MouseDecodeStatus::Decoded)
      return {InputKind::Mouse, mouse.length, 0, mouse.report};
    if (mouse.status == MouseDecodeStatus::Incomplete)
      return final ? KeyEvent(kEscapeKey, 1) : NeedMore();
  }
  if (bytes.size() > 2 && bytes[2] == '[') {  // the Linux console's F1..F5
    if (bytes.size() < 4) return final ? KeyEvent(kEscapeKey, 1) : NeedMore();
    return KeyEvent(KeyForLinuxFunction(bytes[3]), 4);
  }
  const std::size_t end = SequenceEnd(bytes, 2);
  if (end == 0) return final ? KeyEvent(kEscapeKey, 1) : NeedMore();
  const auto last = static_cast<std::uint8_t>(bytes[end - 1]);
  if (last < 0x40 || last > 0x7E) return {InputKind::Dropped, end, 0, {}};
  const Parameters p = ParseParameters(bytes.substr(2, end - 3));
  return KeyEvent(KeyForCsi(p.number, p.modifiers, static_cast<char>(last)), end);
}

InputEvent DecodeSs3(std::string_view bytes, bool final) {
  const std::size_t end = SequenceEnd(bytes, 2);
  if (end == 0) return final ? KeyEvent(kEscapeKey, 1) : NeedMore();
  const auto last = static_cast<std::uint8_t>(bytes[end - 1]);
  if (last < 0x40 || last > 0x7E) return {InputKind::Dropped, end, 0, {}};
  const Parameters p = ParseParameters(bytes.substr(2, end - 3));
  // Old xterms put the modifier alone in front of the final byte.
  const int modifiers = p.modifiers != 0 ? p.modifiers : (p.number > 0 ? p.number - 1 : 0);
  return KeyEvent(KeyForSs3(static_cast<char>(last), modifiers), end);
}

InputEvent DecodeEscape(std::string_view bytes, bool final) {
  if (bytes.size() == 1) return final ? KeyEvent(kEscapeKey, 1) : NeedMore();
  const auto next = static_cast<std::uint8_t>(bytes[1]);
  if (next == '[') return DecodeCsi(bytes, final);
  if (next == 'O') return DecodeSs3(bytes, final);
  // Escape then a letter or digit at once is how terminals send Alt with it.
  if (const std::uint16_t alt = AltKeyFor(next); alt != 0) return KeyEvent(alt, 2);
  return KeyEvent(kEscapeKey, 1);
}

// The length a UTF-8 lead byte announces; 0 for a byte that cannot lead.
std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

InputEvent DecodeUtf8Character(std::string_view bytes, bool final) {
  const std::size_t expected = Utf8Length(static_cast<std::uint8_t>(bytes[0]));
  if (expected == 0) return {InputKind::Dropped, 1, 0, {}};
  if (bytes.size() < expected && !final) {
    // Wait only while what is there can still become a character.
    bool continuing = true;
    for (std::size_t i = 1; i < bytes.size(); ++i)
      continuing = continuing && (static_cast<std::uint8_t>(bytes[i]) & 0xC0) == 0x80;
    if (continuing) return NeedMore();
  }
  std::size_t length = 1;
  const auto character = codepage::DecodeUtf8(bytes, length);
  if (!character) return {InputKind::Dropped, 1, 0, {}};
  const auto pcByte = codepage::UnicodeToCp437(*character);
  // A character typed by its code has no key of its own: scan code 0.
  return KeyEvent(pcByte ? *pcByte : 0, length);
}

}  // namespace

InputEvent DecodeInput(std::string_view bytes, bool final) {
  if (bytes.empty()) return NeedMore();
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first == 0x03) return {InputKind::Break, 1, 0, {}};
  if (first == kEscape) return DecodeEscape(bytes, final);
  if (first >= 0x80) return DecodeUtf8Character(bytes, final);
  return KeyEvent(KeyForByte(first), 1);
}

}  // namespace host
