// SPDX-License-Identifier: MIT
#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/diagnostic.h"
#include "text/message_text.h"

namespace qotmake {

// Opens one input, hands out its bytes and closes it again if it was opened here. The constructor
// opens first and examines the open descriptor afterwards, so the checks concern the very object
// that Read uses later. Failures of open and read get their wording from ReadProblem, so a
// directory is described alike wherever it is noticed.
std::string ReadProblem(int error) {
  if (error == EISDIR) return "it is a directory; name the files in it";
  return SystemErrorText(error);
}

// An empty regular file gives 0 as well, so 0 does not tell a caller that the file is missing.
std::size_t RegularFileSize(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::size_t>(info.st_size);
}

InputFile::InputFile(const std::string& path) : name_(path) {
  if (path == "-") {
    name_ = "standard input";
    fd_ = STDIN_FILENO;
  } else {
    // A FIFO opens once a writer is there, as for any reader of a pipe.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw Diagnostic(SourceLocation{name_}, ReadProblem(errno));
    owned_ = true;
  }
  struct stat info {};
  const char* refusal = nullptr;
  if (::fstat(fd_, &info) != 0) {
    refusal = "cannot be examined";
  } else if (S_ISDIR(info.st_mode)) {
    refusal = "it is a directory; name the files in it";
  } else if (S_ISBLK(info.st_mode)) {
    refusal = "it is a disk device, not a text";
  } else if (S_ISSOCK(info.st_mode)) {
    refusal = "it is a socket, not a text";
  } else if (S_ISCHR(info.st_mode) && !::isatty(fd_)) {
    refusal = "it is a device, not a text (only a terminal is read)";
  }
  if (refusal != nullptr) {
    // The destructor does not run for a constructor that throws, so the descriptor is closed here;
    // standard input is not owned and stays open.
    if (owned_) ::close(fd_);
    throw Diagnostic(SourceLocation{name_}, refusal);
  }
}

InputFile::~InputFile() {
  if (owned_) ::close(fd_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    throw Diagnostic(SourceLocation{name_}, ReadProblem(errno));
  }
}

}  // namespace qotmake
