// SPDX-License-Identifier: MIT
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
// clang-format off
constexpr std::array<std::uint8_t, 95> PrintableScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0..9:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A..O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P..Z[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a..o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p..z{|}~
};
// clang-format on

// Control codes 00h..1Fh: Ctrl with the key that carries the character, or
// the key that sends the code (Backspace, Tab, Enter, Ctrl+Enter); 0 for the
// break key (03h) and Escape (1Bh), which the caller takes apart itself.
// clang-format off
constexpr std::array<std::uint16_t, 32> ControlKeys = {
    0x0300, 0x1E01, 0x3002, 0x0000, 0x2004, 0x1205, 0x2106, 0x2207,  // ^@ ^A ^B ^C ^D ^E ^F ^G
    0x0E08, 0x0F09, 0x1C0A, 0x250B, 0x260C, 0x1C0D, 0x310E, 0x180F,  // Backspace Tab ^Enter ^K ^L Enter ^N ^O
    0x1910, 0x1011, 0x1312, 0x1F13, 0x1414, 0x1615, 0x2F16, 0x1117,  // ^P ^Q ^R ^S ^T ^U ^V ^W
    0x2D18, 0x1519, 0x2C1A, 0x0000, 0x2B1C, 0x1B1D, 0x071E, 0x0C1F,  // ^X ^Y ^Z Esc ^\ ^] ^^ ^_
};
// clang-format on

constexpr std::uint8_t ScanOfPrintable(std::uint8_t c) { return PrintableScan[c - 0x20]; }

// The cursor and editing block, each with its plain, Ctrl and Alt scan codes
// (0 where the PC has no such combination).
struct EditingKey {
  int plain, ctrl, alt;
};
constexpr EditingKey Home{0x47, 0x77, 0x97}, Up{0x48, 0x8D, 0x98}, PageUp{0x49, 0x84, 0x99},
    Left{0x4B, 0x73, 0x9B}, Right{0x4D, 0x74, 0x9D}, End{0x4F, 0x75, 0x9F}, Down{0x50, 0x91, 0xA0},
    PageDown{0x51, 0x76, 0xA1}, Insert{0x52, 0x92, 0xA2}, Delete{0x53, 0x93, 0xA3};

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

// The key that a sequence names: one of the editing block, or a function
// key F1..F12 (0..11).
struct NamedKey {
  int name;  ///< the final byte, or the number in front of `~`
  const EditingKey* editing;
  int function;
};

std::uint16_t KeyWith(const NamedKey& key, int modifiers) {
  return key.editing ? EditingWith(*key.editing, modifiers) : FunctionKey(key.function, modifiers);
}

// Cursor keys, Home/End and F1..F4 sent with a letter as the final byte.
constexpr NamedKey LetterKeys[] = {
    {'A', &Up, 0},  {'B', &Down, 0},   {'C', &Right, 0},  {'D', &Left, 0},   {'H', &Home, 0},
    {'F', &End, 0}, {'P', nullptr, 0}, {'Q', nullptr, 1}, {'R', nullptr, 2}, {'S', nullptr, 3},
};

// `ESC [ n ~` keys: the editing block and F1..F12 by their VT220 numbers.
constexpr NamedKey TildeKeys[] = {
    {1, &Home, 0},     {2, &Insert, 0},  {3, &Delete, 0},  {4, &End, 0},      {5, &PageUp, 0},
    {6, &PageDown, 0}, {7, &Home, 0},    {8, &End, 0},     {11, nullptr, 0},  {12, nullptr, 1},
    {13, nullptr, 2},  {14, nullptr, 3}, {15, nullptr, 4}, {17, nullptr, 5},  {18, nullptr, 6},
    {19, nullptr, 7},  {20, nullptr, 8}, {21, nullptr, 9}, {23, nullptr, 10}, {24, nullptr, 11},
};

template <std::size_t N>
std::uint16_t LookUp(const NamedKey (&table)[N], int name, int modifiers) {
  for (const NamedKey& key : table) {
    if (key.name == name) return KeyWith(key, modifiers);
  }
  return 0;
}

std::uint16_t LetterKey(char final, int modifiers) { return LookUp(LetterKeys, final, modifiers); }

}  // namespace

std::uint16_t KeyForByte(std::uint8_t byte) {
  if (byte < 0x20) return ControlKeys[byte];
  if (byte < 0x7F) return Typed(ScanOfPrintable(byte), byte);
  if (byte == 0x7F) return Typed(0x0E, 0x08);  // the Backspace key of most terminals
  return 0;
}

std::uint16_t AltKeyFor(std::uint8_t character) {
  if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
    return Extended(ScanOfPrintable(character));
  if (character >= '1' && character <= '9') return Extended(0x78 + character - '1');
  switch (character) {
    case '0':
      return Extended(0x81);
    case '-':
      return Extended(0x82);
    case '=':
      return Extended(0x83);
    default:
      return 0;
  }
}

std::uint16_t KeyForCsi(int number, int modifiers, char final) {
  if (final == '~') return LookUp(TildeKeys, number, modifiers);
  if (final == 'Z') return Extended(0x0F);  // Shift+Tab
  return LetterKey(final, modifiers);
}

std::uint16_t KeyForSs3(char final, int modifiers) {
  if (final == 'M') return Typed(0x1C, 0x0D);  // keypad Enter
  // The application keypad sends its keys as j..y: the PC's numeric keypad
  // (Num Lock on) gives the same characters with the keypad's own scan codes.
  // The PC keypad has no comma; it stays the main keyboard's comma key.
  // clang-format off
  constexpr std::uint16_t Keypad[] = {
      0x372A, 0x4E2B, 0x332C, 0x4A2D, 0x532E, 0x352F,          // * + , - . /
      0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34, 0x4C35, 0x4D36,  // 0..6
      0x4737, 0x4838, 0x4939,                                  // 7..9
  };
  // clang-format on
  if (final >= 'j' && final <= 'y') return Keypad[final - 'j'];
  return LetterKey(final, modifiers);
}

std::uint16_t KeyForLinuxFunction(char final) {
  if (final >= 'A' && final <= 'E') return FunctionKey(final - 'A', 0);
  return 0;
}

}  // namespace host
