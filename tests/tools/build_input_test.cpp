// SPDX-License-Identifier: MIT
// An input is told by its first bytes: a source, a quote file, or binary data.
#include "build_input.h"

#include <gtest/gtest.h>

#include <string>

namespace qotmake {
namespace {

// The header of a fortune file's index: version, count, longest, shortest,
// flags, then the delimiter and three bytes of padding.
std::string IndexHeader(char version, char flags = 0, char delimiter = '%') {
  std::string head(24, '\0');
  head[3] = version;
  head[7] = 2;
  head[11] = 40;
  head[15] = 4;
  head[19] = flags;
  head[20] = delimiter;
  return head + std::string("\0\0\0\0\0\0\0\x0c", 8);
}

TEST(KindOf, TellsInputsByTheirFirstBytes) {
  struct Case {
    const char* what;
    std::string head;
    InputKind kind;
  };
  const Case cases[] = {
      {"empty", "", InputKind::Source},
      {"text", "one\n%\ntwo\n", InputKind::Source},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFtitle: x\n", InputKind::Source},
      {"control bytes but no NUL", "\x1b]2;x\x07\n", InputKind::Source},
      {"a quote file",
       "\x03Q\x9CT\x02"
       "1\r\n",
       InputKind::QuoteFile},
      {"only the signature", "\x03Q\x9CT", InputKind::Source},
      {"an index, version 1", IndexHeader(1), InputKind::FortuneIndex},
      {"an index, version 2, ordered and random", IndexHeader(2, 3), InputKind::FortuneIndex},
      {"an index's header cut short", IndexHeader(2).substr(0, 20), InputKind::Binary},
      {"version 3 is no index", IndexHeader(3), InputKind::Binary},
      {"padding that is not zero", IndexHeader(2).replace(22, 1, "x"), InputKind::Binary},
      {"a NUL late in the head", std::string(8000, 'a') + '\0', InputKind::Binary},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.head), c.kind) << c.what;
}

TEST(KindOf, OnlyTextAndQuoteFilesAreRead) {
  EXPECT_EQ(RefusalOf(InputKind::Source), nullptr);
  EXPECT_EQ(RefusalOf(InputKind::QuoteFile), nullptr);
  EXPECT_NE(RefusalOf(InputKind::FortuneIndex), nullptr);
  EXPECT_NE(RefusalOf(InputKind::Binary), nullptr);
}

}  // namespace
}  // namespace qotmake
