// SPDX-License-Identifier: MIT
#pragma once
// An input named on the command line, opened for reading as a stream: a
// file, a pipe or FIFO, a terminal, or standard input for "-". What cannot
// be read is refused with a message in the user's words.

#include <string>

#include "line_reader.h"

namespace qotmake {

class InputFile : public ByteSource {
 public:
  /// Opens `path` ("-" is standard input, named "standard input" in
  /// messages). Throws Diagnostic naming the input: missing, not allowed, a
  /// directory, a device or socket.
  explicit InputFile(const std::string& path);
  ~InputFile() override;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// The name messages give it.
  const std::string& Name() const { return name_; }

  /// Reads as read(2) does, retrying interruptions; throws Diagnostic on failure.
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  std::string name_;
  int fd_ = -1;
  bool owned_ = false;
};

/// The size in bytes of the regular file `path`; 0 for anything else or
/// when it cannot be examined.
std::size_t RegularFileSize(const std::string& path);

/// Why `error` (an errno value) stops reading an input, in a user's words.
std::string ReadProblem(int error);

}  // namespace qotmake
