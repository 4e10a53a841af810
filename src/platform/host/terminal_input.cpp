// SPDX-License-Identifier: MIT
#include "platform/host/terminal_input.h"

#include "codepage/cp437.h"
#include "platform/host/terminal_keys.h"

namespace host {
namespace {

constexpr char Escape = '\x1b';
constexpr std::uint16_t EscapeKey = 0x011B;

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

constexpr bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }
constexpr bool IsParameterByte(char c) { return c >= 0x20 && c <= 0x3F; }

// How the control sequence from `start` on ends. Parameter and intermediate
// bytes (20h..3Fh) come before the final byte (40h..7Eh); any other byte
// breaks the sequence where it stands.
struct SequenceScan {
  enum Kind : std::uint8_t { Finished, Broken, Unfinished } kind;
  std::size_t end;  ///< after the final byte (Finished), at the breaking byte (Broken)
};

SequenceScan ScanSequence(std::string_view bytes, std::size_t start) {
  for (std::size_t i = start; i < bytes.size(); ++i) {
    if (IsFinalByte(bytes[i])) return {SequenceScan::Finished, i + 1};
    if (!IsParameterByte(bytes[i])) return {SequenceScan::Broken, i};
  }
  return {SequenceScan::Unfinished, bytes.size()};
}

// A CSI or SS3 sequence after its two introducing bytes; `keyFor` names the
// key of a finished one from its parameters and final byte.
InputEvent DecodeSequence(std::string_view bytes, bool final,
                          std::uint16_t (*keyFor)(const Parameters&, char)) {
  const SequenceScan scan = ScanSequence(bytes, 2);
  if (scan.kind == SequenceScan::Unfinished) return final ? KeyEvent(EscapeKey, 1) : NeedMore();
  // The breaking byte is no part of what is dropped: a control code or an
  // Escape typed there still counts.
  if (scan.kind == SequenceScan::Broken) return {InputKind::Dropped, scan.end, 0, {}};
  const Parameters p = ParseParameters(bytes.substr(2, scan.end - 3));
  return KeyEvent(keyFor(p, bytes[scan.end - 1]), scan.end);
}

std::uint16_t CsiKey(const Parameters& p, char last) {
  return KeyForCsi(p.number, p.modifiers, last);
}

std::uint16_t Ss3Key(const Parameters& p, char last) {
  // Old xterms put the modifier alone in front of the final byte.
  const int modifiers = p.modifiers != 0 ? p.modifiers : (p.number > 0 ? p.number - 1 : 0);
  return KeyForSs3(last, modifiers);
}

InputEvent DecodeCsi(std::string_view bytes, bool final) {
  if (bytes.size() > 2 && (bytes[2] == '<' || bytes[2] == 'M')) {
    const MouseDecode mouse = DecodeMouseReport(bytes);
    if (mouse.status == MouseDecodeStatus::Decoded)
      return {InputKind::Mouse, mouse.length, 0, mouse.report};
    if (mouse.status == MouseDecodeStatus::Incomplete)
      return final ? KeyEvent(EscapeKey, 1) : NeedMore();
  }
  if (bytes.size() > 2 && bytes[2] == '[') {  // the Linux console's F1..F5
    if (bytes.size() < 4) return final ? KeyEvent(EscapeKey, 1) : NeedMore();
    if (!IsFinalByte(bytes[3])) return {InputKind::Dropped, 3, 0, {}};
    return KeyEvent(KeyForLinuxFunction(bytes[3]), 4);
  }
  return DecodeSequence(bytes, final, CsiKey);
}

InputEvent DecodeEscape(std::string_view bytes, bool final) {
  if (bytes.size() == 1) return final ? KeyEvent(EscapeKey, 1) : NeedMore();
  const auto next = static_cast<std::uint8_t>(bytes[1]);
  if (next == '[') return DecodeCsi(bytes, final);
  if (next == 'O') return DecodeSequence(bytes, final, Ss3Key);
  // Escape then a letter or digit at once is how terminals send Alt with it.
  if (const std::uint16_t alt = AltKeyFor(next); alt != 0) return KeyEvent(alt, 2);
  return KeyEvent(EscapeKey, 1);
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
  // No event is longer: looking no further bounds what each event costs,
  // however long a broken or endless sequence runs on.
  if (bytes.size() > LongestInputSequence) {
    bytes = bytes.substr(0, LongestInputSequence);
    final = true;
  }
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first == 0x03) return {InputKind::Break, 1, 0, {}};
  if (first == Escape) return DecodeEscape(bytes, final);
  if (first >= 0x80) return DecodeUtf8Character(bytes, final);
  return KeyEvent(KeyForByte(first), 1);
}

}  // namespace host
