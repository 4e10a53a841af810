#include "platform/host/terminal_keys.h"

#include <array>

namespace host {
namespace {

constexpr std::uint16_t Extended(int scan) { return static_cast<std::uint16_t>(scan << 8); }
constexpr std::uint16_t Typed(int scan, int character) {
  return static_cast<std::uint16_t>((scan << 8) | character);
}

// Scan codes of the US keyboard for the printable characters 20h..7Eh: the key
// that carries the character, shifted or not.
constexpr std::array<std::uint8_t, 95> kPrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0..9:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A..O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P..Z[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a..o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p..z{|}~
};

constexpr std::uint8_t ScanOfPrintable(std::uint8_t c) { return kPrintableScan[c - 0x20]; }

// The cursor and editing block, each with its plain, Ctrl and Alt scan codes
// (0 where the PC has no such combination).
struct EditingKey {
  int plain, ctrl, alt;
};
constexpr EditingKey kHome{0x47, 0x77, 0x97}, kUp{0x48, 0x8D, 0x98}, kPageUp{0x49, 0x84, 0x99},
    kLeft{0x4B, 0x73, 0x9B}, kRight{0x4D, 0x74, 0x9D}, kEnd{0x4F, 0x75, 0x9F}, kDown{0x50, 0x91, 0xA0},
    kPageDown{0x51, 0x76, 0xA1}, kInsert{0x52, 0x92, 0xA2}, kDelete{0x53, 0x93, 0xA3};

std::uint16_t EditingWith(const EditingKey& key, int modifiers) {
  if (modifiers & AltModifier) return Extended(key.alt);
  if (modifiers & CtrlModifier) return Extended(key.ctrl);
  return Extended(key.plain);
}

// F1..F12 (index 0..11) with Shift, Ctrl and Alt: the PC numbers F1..F10 and
// F11..F12 in separate runs.
std::uint16_t FunctionKey(int index, int modifiers) {
  if (index < 10) {
    if (modifiers & AltModifier) return Extended(0x68 + index);
    if (modifiers & CtrlModifier) return Extended(0x5E + index);
    if (modifiers & ShiftModifier) return Extended(0x54 + index);
    return Extended(0x3B + index);
  }
  const int f11 = index - 10;
  if (modifiers & AltModifier) return Extended(0x8B + f11);
  if (modifiers & CtrlModifier) return Extended(0x89 + f11);
  if (modifiers & ShiftModifier) return Extended(0x87 + f11);
  return Extended(0x85 + f11);
}

// Cursor keys, Home/End and F1..F4 sent with a letter as the final byte.
std::uint16_t LetterKey(char final, int modifiers) {
  switch (final) {
    case 'A': return EditingWith(kUp, modifiers);
    case 'B': return EditingWith(kDown, modifiers);
    case 'C': return EditingWith(kRight, modifiers);
    case 'D': return EditingWith(kLeft, modifiers);
    case 'H': return EditingWith(kHome, modifiers);
    case 'F': return EditingWith(kEnd, modifiers);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P', modifiers);
    default: return 0;
  }
}

// `ESC [ n ~` keys: the editing block and F1..F12 by their VT220 numbers.
std::uint16_t TildeKey(int number, int modifiers) {
  switch (number) {
    case 1: case 7: return EditingWith(kHome, modifiers);
    case 2: return EditingWith(kInsert, modifiers);
    case 3: return EditingWith(kDelete, modifiers);
    case 4: case 8: return EditingWith(kEnd, modifiers);
    case 5: return EditingWith(kPageUp, modifiers);
    case 6: return EditingWith(kPageDown, modifiers);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 11, modifiers);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 12, modifiers);
    case 23: case 24: return FunctionKey(number - 13, modifiers);
    default: return 0;
  }
}

}  // namespace

std::uint16_t KeyForByte(std::uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return Typed(ScanOfPrintable(byte), byte);
  switch (byte) {
    case 0x00: return Typed(0x03, 0x00);  // Ctrl+@ is Ctrl+2 on the PC
    case 0x03: case 0x1B: return 0;       // the break key and Escape are the caller's
    case 0x08: case 0x7F: return Typed(0x0E, 0x08);
    case 0x09: return Typed(0x0F, 0x09);
    case 0x0A: return Typed(0x1C, 0x0A);  // Ctrl+Enter
    case 0x0D: return Typed(0x1C, 0x0D);
    case 0x1C: return Typed(0x2B, 0x1C);
    case 0x1D: return Typed(0x1B, 0x1D);
    case 0x1E: return Typed(0x07, 0x1E);
    case 0x1F: return Typed(0x0C, 0x1F);
    default: break;
  }
  if (byte < 0x20) return Typed(ScanOfPrintable(static_cast<std::uint8_t>('a' + byte - 1)), byte);
  return 0;
}

std::uint16_t AltKeyFor(std::uint8_t character) {
  if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
    return Extended(ScanOfPrintable(character));
  if (character >= '1' && character <= '9') return Extended(0x78 + character - '1');
  switch (character) {
    case '0': return Extended(0x81);
    case '-': return Extended(0x82);
    case '=': return Extended(0x83);
    default: return 0;
  }
}

std::uint16_t KeyForCsi(int number, int modifiers, char final) {
  if (final == '~') return TildeKey(number, modifiers);
  if (final == 'Z') return Extended(0x0F);  // Shift+Tab
  return LetterKey(final, modifiers);
}

std::uint16_t KeyForSs3(char final, int modifiers) {
  if (final == 'M') return Typed(0x1C, 0x0D);  // keypad Enter
  // The application keypad sends its characters as j..y.
  constexpr char kKeypad[] = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return KeyForByte(static_cast<std::uint8_t>(kKeypad[final - 'j']));
  return LetterKey(final, modifiers);
}

std::uint16_t KeyForLinuxFunction(char final) {
  if (final >= 'A' && final <= 'E') return FunctionKey(final - 'A', 0);
  return 0;
}

}  // namespace host
