// SPDX-License-Identifier: MIT
#pragma once
// Reads text a line at a time from a file, a pipe or a string, holding no
// more than one line (and a read block) at once; a line longer than the
// reader's limit is measured and passed over without being held.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qotmake {

/// Where a reader's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Reads up to `size` bytes into `buffer`; 0 at the end. Throws Diagnostic.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

/// Bytes made a block at a time from another source (decoded, filtered)
/// and given out in pieces of any size.
class BlockSource : public ByteSource {
 public:
  std::size_t Read(char* buffer, std::size_t size) final;

 protected:
  /// Replaces `block` with the next bytes to give; false at the end. An
  /// empty block that is not the end is asked again.
  virtual bool NextBlock(std::string& block) = 0;

 private:
  std::string block_;
  std::size_t at_ = 0;
};

/// The bytes of a string, in order; the string must outlive it.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view text) : text_(text) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  std::string_view text_;
};

/// One line of text, without its line feed or a carriage return before it.
struct TextLineView {
  std::string_view text;   ///< the whole line, or its first bytes when `length` is over the limit
  std::size_t length = 0;  ///< the line's full length in bytes
  int number = 0;          ///< 1-based
};

class LineReader {
 public:
  /// Lines of more than `maxLine` bytes are passed over, only their first
  /// bytes kept.
  LineReader(ByteSource& source, std::size_t maxLine);

  /// The next line; false at the end. A last line without a line feed counts
  /// when it holds anything. `line.text` is valid until the next call.
  bool Next(TextLineView& line);

  /// True once a line read so far ended in CR LF.
  bool SawCrLf() const { return sawCrLf_; }

  /// The bytes the reader holds at most, whatever the input.
  std::size_t Capacity() const { return capacity_; }

 private:
  void Fill();  // reads one more block

  ByteSource& source_;
  std::size_t maxLine_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;  // left uninitialised: only what is read is used
  std::size_t start_ = 0;           // the unread bytes are [start_, end_)
  std::size_t end_ = 0;
  std::string longStart_;  // the first bytes of a line over the limit
  int number_ = 0;
  bool ended_ = false;
  bool sawCrLf_ = false;
};

}  // namespace qotmake
