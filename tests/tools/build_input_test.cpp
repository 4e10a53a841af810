// SPDX-License-Identifier: MIT
// An input is told by its first bytes: a source, a quote file, or binary data.
#include "build_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A terminal: each read gives one line typed, or an end where the user
// pressed Ctrl-D; after an end, the next read waits for more typing.
class Terminal : public ByteSource {
 public:
  explicit Terminal(std::vector<std::string> reads) : reads_(std::move(reads)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (next_ == reads_.size()) ADD_FAILURE() << "read after the user stopped typing";
    if (next_ >= reads_.size()) return 0;
    const std::string& typed = reads_[next_++];
    return typed.copy(buffer, size);
  }

 private:
  std::vector<std::string> reads_;
  std::size_t next_ = 0;
};

std::string ReadAll(ByteSource& source) {
  std::string all;
  char buffer[16];
  for (std::size_t n; (n = source.Read(buffer, sizeof buffer)) > 0;) all.append(buffer, n);
  return all;
}

TEST(PeekedSource, AnEndIsTakenOnceAndNotReadAgain) {
  struct Case {
    const char* what;
    std::vector<std::string> reads;
    std::string given;
  };
  const std::string full(InputHeadBytes, 'x');
  const Case cases[] = {
      {"an end within the head", {"one\n", "two\n", "", "never read\n"}, "one\ntwo\n"},
      {"an end right after the head", {full, "", "never read\n"}, full},
      {"an end after the head", {full, "tail\n", "", "never read\n"}, full + "tail\n"},
  };
  for (const Case& c : cases) {
    Terminal terminal(c.reads);
    PeekedSource peeked(terminal);
    EXPECT_EQ(ReadAll(peeked), c.given) << c.what;
    char byte = 0;
    EXPECT_EQ(peeked.Read(&byte, 1), 0u) << c.what << ": the end is kept";
  }
}

}  // namespace
}  // namespace qotmake
