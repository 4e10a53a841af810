// SPDX-License-Identifier: MIT
#include "text/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qotmake {
namespace {

struct InertCase {
  std::string bytes;
  std::string shown;
};

// Each control in every form it can arrive in, and text that stays as it is.
TEST(InertTextTest, ControlsAreShownAsEscapes) {
  const InertCase cases[] = {
      {"plain text, \\ and 'quotes'", "plain text, \\ and 'quotes'"},
      {"Spürest du ♪ Γνῶθι", "Spürest du ♪ Γνῶθι"},
      {std::string("\0", 1), "\\x00"},
      {"\x1b]2;pwned\x07\x1b[31mRED", "\\x1b]2;pwned\\x07\\x1b[31mRED"},
      {"a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd"},
      {"\x7f", "\\x7f"},
      {"\xc2\x9b;m", "\\u{009b};m"},  // CSI as UTF-8
      {"\x9b;m", "\\x9b;m"},          // CSI as a raw byte
      {"\xc2", "\\xc2"},              // a cut sequence
      {"\xc0\xaf", "\\xc0\\xaf"},     // an overlong '/'
      {"\xff\xfe", "\\xff\\xfe"},
      {"a\u202Eb\u2066c\u2028", "a\\u{202e}b\\u{2066}c\\u{2028}"},
      {"\xc2\xa0", "\xc2\xa0"},  // no-break space is text
  };
  for (const InertCase& c : cases) {
    EXPECT_EQ(InertText(c.bytes), c.shown) << c.shown;
    EXPECT_EQ(InertText(InertText(c.bytes)), c.shown) << "twice: " << c.shown;
  }
}

// Every C0 and C1 control, DEL and every byte from 80h, alone: none is left
// in the output, whose every byte is printable ASCII.
TEST(InertTextTest, NoControlByteGetsThrough) {
  std::string all;
  for (int b = 0; b < 0x20; ++b) all.push_back(static_cast<char>(b));
  all.push_back('\x7f');
  for (int b = 0x80; b < 0xA0; ++b) {
    all += "\xc2";
    all.push_back(static_cast<char>(b));
  }
  for (int b = 0x80; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
  const std::string shown = InertText(all);
  for (const char c : shown) {
    const auto u = static_cast<unsigned char>(c);
    ASSERT_TRUE(u >= 0x20 && u < 0x7F) << "byte " << static_cast<int>(u) << " in " << shown;
  }
  EXPECT_NE(shown.find("\\x1b"), std::string::npos);
  EXPECT_NE(shown.find("\\u{0085}"), std::string::npos);
  EXPECT_NE(shown.find("\\x9b"), std::string::npos);
}

}  // namespace
}  // namespace qotmake
