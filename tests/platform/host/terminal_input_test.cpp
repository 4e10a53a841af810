// SPDX-License-Identifier: MIT
// Terminal input bytes to PC keys: a table of what terminals send and the
// key word (scan code high, character low) the PC would have put in its
// keyboard buffer.
#include "platform/host/terminal_input.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace host {
namespace {

// The length is the number of bytes the event takes from the front of the input, which may be
// fewer than the case supplies.
struct KeyCase {
  const char* name;
  std::string bytes;
  std::uint16_t key;
  std::size_t length;
};

// Test names come from the case names; a case is printed by its name too.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class DecodeKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecodeKeyTest, GivesThePcKey) {
  const KeyCase& c = GetParam();
  // The true says that no more bytes are coming, so an Escape on its own is settled as a key
  // instead of waiting for the rest of a sequence.
  const InputEvent event = DecodeInput(c.bytes, true);
  EXPECT_EQ(event.kind, InputKind::Key);
  EXPECT_EQ(event.key, c.key) << std::hex << event.key;
  EXPECT_EQ(event.length, c.length);
}

// LowerA is scan code 1Eh with character 61h. Keys without a character, such as the arrows, have 0
// in the low byte; characters decoded from UTF-8 have scan code 0 and their PC code (é is 82h).
// The parameter after a semicolon is the modifier: 2 Shift, 3 Alt, 5 Ctrl. EscapeThenPunctuation
// takes 1 byte and leaves the ! in the input. CtrlAt needs the counted constructor, as a literal
// would end at its zero byte. AltA and the Alt digits split their literals because \x1b would
// otherwise swallow a following hex digit.
const KeyCase KeyCases[] = {
    {"LowerA", "a", 0x1E61, 1},
    {"UpperA", "A", 0x1E41, 1},
    {"Digit1", "1", 0x0231, 1},
    {"Digit0", "0", 0x0B30, 1},
    {"Exclamation", "!", 0x0221, 1},
    {"Space", " ", 0x3920, 1},
    {"Tilde", "~", 0x297E, 1},
    {"Backslash", "\\", 0x2B5C, 1},
    {"Slash", "/", 0x352F, 1},
    {"Enter", "\r", 0x1C0D, 1},
    {"CtrlEnter", "\n", 0x1C0A, 1},
    {"Tab", "\t", 0x0F09, 1},
    {"BackspaceDel", "\x7f", 0x0E08, 1},
    {"BackspaceCtrlH", "\x08", 0x0E08, 1},
    {"CtrlA", "\x01", 0x1E01, 1},
    {"CtrlZ", "\x1a", 0x2C1A, 1},
    {"CtrlK", "\x0b", 0x250B, 1},
    {"CtrlBackslash", "\x1c", 0x2B1C, 1},
    {"CtrlUnderscore", "\x1f", 0x0C1F, 1},
    {"CtrlAt", std::string(1, '\0'), 0x0300, 1},
    {"EscapeAlone", "\x1b", 0x011B, 1},
    {"EscapeThenPunctuation", "\x1b!", 0x011B, 1},
    {"EscapeEscape", "\x1b\x1b", 0x011B, 1},
    {"CsiUp", "\x1b[A", 0x4800, 3},
    {"CsiDown", "\x1b[B", 0x5000, 3},
    {"CsiRight", "\x1b[C", 0x4D00, 3},
    {"CsiLeft", "\x1b[D", 0x4B00, 3},
    {"Ss3Up", "\x1bOA", 0x4800, 3},
    {"Ss3Left", "\x1bOD", 0x4B00, 3},
    {"CsiHome", "\x1b[H", 0x4700, 3},
    {"Ss3End", "\x1bOF", 0x4F00, 3},
    {"TildeHome", "\x1b[1~", 0x4700, 4},
    {"TildeInsert", "\x1b[2~", 0x5200, 4},
    {"TildeDelete", "\x1b[3~", 0x5300, 4},
    {"TildeEnd", "\x1b[4~", 0x4F00, 4},
    {"PageUp", "\x1b[5~", 0x4900, 4},
    {"PageDown", "\x1b[6~", 0x5100, 4},
    {"RxvtHome", "\x1b[7~", 0x4700, 4},
    {"RxvtEnd", "\x1b[8~", 0x4F00, 4},
    {"F1", "\x1bOP", 0x3B00, 3},
    {"F4", "\x1bOS", 0x3E00, 3},
    {"F1Vt220", "\x1b[11~", 0x3B00, 5},
    {"F5", "\x1b[15~", 0x3F00, 5},
    {"F6", "\x1b[17~", 0x4000, 5},
    {"F10", "\x1b[21~", 0x4400, 5},
    {"F11", "\x1b[23~", 0x8500, 5},
    {"F12", "\x1b[24~", 0x8600, 5},
    {"LinuxF1", "\x1b[[A", 0x3B00, 4},
    {"LinuxF5", "\x1b[[E", 0x3F00, 4},
    {"ShiftF1", "\x1b[1;2P", 0x5400, 6},
    {"CtrlF5", "\x1b[15;5~", 0x6200, 7},
    {"AltF10", "\x1b[21;3~", 0x7100, 7},
    {"ShiftF11", "\x1b[23;2~", 0x8700, 7},
    {"CtrlF12", "\x1b[24;5~", 0x8A00, 7},
    {"AltF12", "\x1b[24;3~", 0x8C00, 7},
    {"CtrlLeft", "\x1b[1;5D", 0x7300, 6},
    {"CtrlRight", "\x1b[1;5C", 0x7400, 6},
    {"CtrlEnd", "\x1b[1;5F", 0x7500, 6},
    {"CtrlHome", "\x1b[1;5H", 0x7700, 6},
    {"CtrlPageUp", "\x1b[5;5~", 0x8400, 6},
    {"CtrlPageDown", "\x1b[6;5~", 0x7600, 6},
    {"ShiftUpIsUp", "\x1b[1;2A", 0x4800, 6},
    {"CtrlUp", "\x1b[1;5A", 0x8D00, 6},
    {"CtrlDown", "\x1b[1;5B", 0x9100, 6},
    {"CtrlInsert", "\x1b[2;5~", 0x9200, 6},
    {"CtrlDelete", "\x1b[3;5~", 0x9300, 6},
    {"AltUp", "\x1b[1;3A", 0x9800, 6},
    {"AltDown", "\x1b[1;3B", 0xA000, 6},
    {"AltRight", "\x1b[1;3C", 0x9D00, 6},
    {"AltLeft", "\x1b[1;3D", 0x9B00, 6},
    {"AltEnd", "\x1b[1;3F", 0x9F00, 6},
    {"AltHome", "\x1b[1;3H", 0x9700, 6},
    {"AltInsert", "\x1b[2;3~", 0xA200, 6},
    {"AltDelete", "\x1b[3;3~", 0xA300, 6},
    {"AltPageUp", "\x1b[5;3~", 0x9900, 6},
    {"AltPageDown", "\x1b[6;3~", 0xA100, 6},
    {"OldXtermCtrlLeft", "\x1bO5D", 0x7300, 4},
    {"ShiftTab", "\x1b[Z", 0x0F00, 3},
    {"KeypadEnter", "\x1bOM", 0x1C0D, 3},
    {"KeypadZero", "\x1bOp", 0x5230, 3},
    {"KeypadOne", "\x1bOq", 0x4F31, 3},
    {"KeypadFive", "\x1bOu", 0x4C35, 3},
    {"KeypadNine", "\x1bOy", 0x4939, 3},
    {"KeypadStar", "\x1bOj", 0x372A, 3},
    {"KeypadPlus", "\x1bOk", 0x4E2B, 3},
    {"KeypadComma", "\x1bOl", 0x332C, 3},
    {"KeypadMinus", "\x1bOm", 0x4A2D, 3},
    {"KeypadPoint", "\x1bOn", 0x532E, 3},
    {"KeypadSlash", "\x1bOo", 0x352F, 3},
    {"AltA",
     "\x1b"
     "a",
     0x1E00, 2},
    {"AltShiftedQ", "\x1bQ", 0x1000, 2},
    {"AltM", "\x1bm", 0x3200, 2},
    {"Alt1",
     "\x1b"
     "1",
     0x7800, 2},
    {"Alt9",
     "\x1b"
     "9",
     0x8000, 2},
    {"Alt0",
     "\x1b"
     "0",
     0x8100, 2},
    {"AltMinus", "\x1b-", 0x8200, 2},
    {"AltEquals", "\x1b=", 0x8300, 2},
    {"Utf8EAcute", "\xc3\xa9", 0x0082, 2},
    {"Utf8BoxCorner", "\xe2\x95\x94", 0x00C9, 3},
    {"Utf8Smiley", "\xe2\x98\xba", 0x0001, 3},
    {"Utf8Pound", "\xc2\xa3", 0x009C, 2},
};

// Googletest wants these names unique within the suite and made of letters, digits and
// underscores, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Keys, DecodeKeyTest, ::testing::ValuesIn(KeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The final flag goes straight to DecodeInput: false means that more bytes may still come.
struct OtherCase {
  const char* name;
  std::string bytes;
  bool final;
  InputKind kind;
  std::size_t length;
};

// Test names come from the case names; a case is printed by its name too.
void PrintTo(const OtherCase& c, std::ostream* out) { *out << c.name; }

class DecodeOtherTest : public ::testing::TestWithParam<OtherCase> {};

TEST_P(DecodeOtherTest, GivesTheEvent) {
  const OtherCase& c = GetParam();
  const InputEvent event = DecodeInput(c.bytes, c.final);
  // The key word is not compared in this suite; a Key row such as CutCsiIsEscape is checked by
  // kind and length.
  EXPECT_EQ(event.kind, c.kind);
  EXPECT_EQ(event.length, c.length);
}

// NeedMore takes 0 bytes, so the input stays whole for another try. Cut input waits while more may
// come; once final, a cut CSI sequence gives up its Escape alone as a key, and a cut UTF-8
// character drops 1 byte. BrokenUtf8 also drops just its first byte, which keeps the a behind it.
// Complete input without a PC key goes as a whole: the euro sign is 3 bytes, the paste marker 6.
const OtherCase Others[] = {
    {"Empty", "", true, InputKind::NeedMore, 0},
    {"CtrlCIsBreak", "\x03", true, InputKind::Break, 1},
    {"CtrlCBeforeMore",
     "\x03"
     "abc",
     false, InputKind::Break, 1},
    {"EscapeWaitsForMore", "\x1b", false, InputKind::NeedMore, 0},
    {"CsiWaitsForFinalByte", "\x1b[1;5", false, InputKind::NeedMore, 0},
    {"CutCsiIsEscape", "\x1b[1;5", true, InputKind::Key, 1},
    {"Ss3WaitsForFinalByte", "\x1bO", false, InputKind::NeedMore, 0},
    {"LinuxFunctionWaits", "\x1b[[", false, InputKind::NeedMore, 0},
    {"CutUtf8Waits", "\xe2\x95", false, InputKind::NeedMore, 0},
    {"CutUtf8Final", "\xe2\x95", true, InputKind::Dropped, 1},
    {"BrokenUtf8",
     "\xe2"
     "a",
     false, InputKind::Dropped, 1},
    {"StrayContinuationByte", "\x95", true, InputKind::Dropped, 1},
    {"Utf8WithoutPcGlyph", "\xe2\x82\xac", true, InputKind::Dropped, 3},
    {"FocusIn", "\x1b[I", true, InputKind::Dropped, 3},
    {"PasteStart", "\x1b[200~", true, InputKind::Dropped, 6},
    {"UnknownTilde", "\x1b[99~", true, InputKind::Dropped, 5},
    {"SgrMouse", "\x1b[<0;10;5M", false, InputKind::Mouse, 10},
    {"SgrMouseWaits", "\x1b[<0;10", false, InputKind::NeedMore, 0},
    {"X10Mouse", "\x1b[M !!", false, InputKind::Mouse, 6},
    {"X10MouseWaits", "\x1b[M ", false, InputKind::NeedMore, 0},
};

INSTANTIATE_TEST_SUITE_P(Events, DecodeOtherTest, ::testing::ValuesIn(Others),
                         [](const auto& param) { return std::string(param.param.name); });

// Bytes at the very end of readable memory, with a page after them that
// faults when read.
class GuardedBytes {
 public:
  // The bytes must fit in one page. They are placed so that they end exactly where the first page
  // ends: with pages of 4096 bytes and 3 bytes to hold, start_ is base_ + 4093, and reading a
  // fourth byte faults.
  explicit GuardedBytes(const std::string& bytes) {
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* base =
        mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // The mprotect call is reached only after a successful mmap. Aborting ends the child by a
    // signal, so a failed setup fails the test instead of passing for a good decode.
    if (base == MAP_FAILED || mprotect(static_cast<char*>(base) + page_, page_, PROT_NONE) != 0)
      std::abort();
    base_ = static_cast<char*>(base);
    start_ = base_ + page_ - bytes.size();
    std::memcpy(start_, bytes.data(), bytes.size());
    length_ = bytes.size();
  }
  // Unmaps from base_, where the mapping began, and not from start_; the guard page goes with it.
  // Copying is deleted because a second owner would unmap the same pages again.
  ~GuardedBytes() { munmap(base_, 2 * page_); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  /// The bytes followed by a page of bytes that cannot be read.
  std::string_view WithUnreadableTail() const { return {start_, length_ + page_}; }

 private:
  std::size_t page_ = 0, length_ = 0;
  char* base_ = nullptr;
  char* start_ = nullptr;
};

struct DecidedCase {
  const char* name;
  std::string bytes;  ///< all the decoder may look at, however much follows
  InputKind kind;
  std::uint16_t key;
  std::size_t length;
};

// Test names come from the case names; a case is printed by its name too.
void PrintTo(const DecidedCase& c, std::ostream* out) { *out << c.name; }

class DecidedWithinTest : public ::testing::TestWithParam<DecidedCase> {};

// However much input waits, an event costs the bytes it takes and the one
// that ends it: a malformed sequence no more than a good key.
TEST_P(DecidedWithinTest, LooksNoFurther) {
  const DecidedCase& c = GetParam();
  // Digits after the case would carry on any sequence still open.
  const InputEvent event = DecodeInput(c.bytes + std::string(4096, '5'), false);
  EXPECT_EQ(event.kind, c.kind);
  EXPECT_EQ(event.key, c.key) << std::hex << event.key;
  EXPECT_EQ(event.length, c.length);
  // The call above checks the result, this one how far the decoder reads. The view claims a whole
  // unreadable page beyond the bytes, and touching it kills the child before it can exit with 0.
  // In a child such a fault fails this case alone and not the whole run.
  EXPECT_EXIT(
      {
        const GuardedBytes guarded(c.bytes);
        DecodeInput(guarded.WithUnreadableTail(), false);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "")
      << "the decoder read past the bytes that decide the event";
}

// A prefix of two bytes plus these digits makes exactly LongestInputSequence bytes with no final
// byte. It has to stay above Decided, which reads it while the globals are initialised in the
// order they are written.
const std::string OpenParameters(LongestInputSequence - 2, '1');

// The byte that breaks a sequence is looked at but not taken: CsiCutByBreakKey drops 3 bytes and
// leaves 03h, which can then be decoded as Break. A sequence still open at the longest length is
// given up as a plain Escape of 1 byte, with the rest left in the input. EndlessSgrMouse has a
// prefix of three bytes, so substr(1) takes away one digit to keep the same total.
const DecidedCase Decided[] = {
    {"GoodKey", "\x1b[A", InputKind::Key, 0x4800, 3},
    {"CsiThenControlByte", "\x1b[\x01", InputKind::Dropped, 0, 2},
    {"CsiThenEscape", "\x1b[\x1b", InputKind::Dropped, 0, 2},
    {"CsiThenDel", "\x1b[\x7f", InputKind::Dropped, 0, 2},
    {"CsiThenUtf8", "\x1b[\xc3", InputKind::Dropped, 0, 2},
    {"Ss3ThenControlByte", "\x1bO\x01", InputKind::Dropped, 0, 2},
    {"CsiParametersThenControlByte", "\x1b[1;5\x01", InputKind::Dropped, 0, 5},
    {"CsiCutByBreakKey", "\x1b[1\x03", InputKind::Dropped, 0, 3},
    {"LinuxFunctionThenControlByte", "\x1b[[\x01", InputKind::Dropped, 0, 3},
    {"SgrMouseThenControlByte", "\x1b[<0;1\x01", InputKind::Dropped, 0, 6},
    {"EndlessCsi", "\x1b[" + OpenParameters, InputKind::Key, 0x011B, 1},
    {"EndlessSs3", "\x1bO" + OpenParameters, InputKind::Key, 0x011B, 1},
    {"EndlessSgrMouse", "\x1b[<" + OpenParameters.substr(1), InputKind::Key, 0x011B, 1},
};

INSTANTIATE_TEST_SUITE_P(Malformed, DecidedWithinTest, ::testing::ValuesIn(Decided),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DecodeInputTest, TakesAStreamApartEventByEvent) {
  std::string bytes = "a\x1b[A\x1b[<35;3;4M\xc3\xa9\x1b";
  std::vector<std::uint16_t> keys;
  int mice = 0;
  for (;;) {
    const InputEvent event = DecodeInput(bytes, false);
    // This has to come before the erase: NeedMore has length 0, and the loop would decode the same
    // bytes forever. For the same reason any other event must take at least one byte.
    if (event.kind == InputKind::NeedMore) break;
    if (event.kind == InputKind::Key) keys.push_back(event.key);
    if (event.kind == InputKind::Mouse) ++mice;
    bytes.erase(0, event.length);
  }
  // These are a, Up and é as its PC character. The mouse report between them is taken whole and
  // leaves no stray keys from its digits.
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x1E61, 0x4800, 0x0082}));
  EXPECT_EQ(mice, 1);
  EXPECT_EQ(bytes, "\x1b");  // a lone Escape waits for the escape delay
}

}  // namespace
}  // namespace host
