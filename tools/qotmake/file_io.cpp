// SPDX-License-Identifier: MIT
#include "file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "text/diagnostic.h"
#include "text/message_text.h"
#include "platform/host/signal_hold.h"

namespace qotmake {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& doing, int error) {
  throw Diagnostic(SourceLocation{path}, doing + ": " + SystemErrorText(error));
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name a chain of symbolic links ends at when that does not exist yet;
// `path` itself when it is no link. Relative links count from the directory
// of the link.
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    if (hops == 40) Fail(path, "cannot write", ELOOP);
    std::vector<char> target(PATH_MAX);
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) Fail(path, "cannot follow the link", errno);
    if (static_cast<std::size_t>(length) == target.size()) Fail(path, "cannot write", ENAMETOOLONG);
    std::string next(target.data(), static_cast<std::size_t>(length));
    current = next.front() == '/' ? next : DirectoryOf(current) + '/' + next;
  }
}

// A file's bytes as pieces written one after another.
using Pieces = std::initializer_list<std::string_view>;

// write(2) until every byte is out; the errno of the failure, or 0.
int WriteAll(int fd, Pieces pieces) {
  for (const std::string_view bytes : pieces) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (put == 0) return EIO;
      done += static_cast<std::size_t>(put);
    }
  }
  return 0;
}

// Ignores the file size limit's signal while a temporary file is written,
// so that the limit fails the write (EFBIG) instead of killing the program
// and leaving the file behind. Ignored, not held: a held SIGXFSZ would stay
// pending and kill the program once let through.
class IgnoredFileSizeLimit {
 public:
  IgnoredFileSizeLimit() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~IgnoredFileSizeLimit() { ::sigaction(SIGXFSZ, &saved_, nullptr); }
  IgnoredFileSizeLimit(const IgnoredFileSizeLimit&) = delete;
  IgnoredFileSizeLimit& operator=(const IgnoredFileSizeLimit&) = delete;

 private:
  struct sigaction saved_ {};
};

void ReplaceAtomically(const std::string& path, const std::string& target, mode_t mode,
                       Pieces bytes) {
  // A request to end waits until the temporary file is gone.
  const host::SignalHold ends(host::HeldSignals::EndRequests);
  const IgnoredFileSizeLimit sizeLimit;
  std::string temp = DirectoryOf(target) + "/.qotmake-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Fail(path, "cannot create a temporary file beside it", errno);
  int error = ::fchmod(fd, mode) != 0 ? errno : 0;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    Fail(path, "cannot write", error);
  }
}

// Devices, FIFOs and sockets are written as they are, the way cp does; a
// rename would put a regular file where the node was.
void WriteInPlace(const std::string& path, Pieces bytes) {
  // O_TRUNC matters only if a regular file took the node's place meanwhile.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(path, "cannot open", errno);
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) Fail(path, "cannot write", error);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void WriteOutputFile(const std::string& path, const std::string& bytes) {
  WriteOutputFile(path, {std::string_view(bytes)});
}

void WriteOutputFile(const std::string& path, Pieces bytes) {
  if (path == StandardOutputName) {
    if (const int error = WriteAll(STDOUT_FILENO, bytes))
      Fail("standard output", "cannot write", error);
    return;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // A new name, or a link to one: the name the links end at is created.
    if (errno != ENOENT) Fail(path, "cannot write", errno);
    ReplaceAtomically(path, FollowLinks(path), NewFileMode(), bytes);
  } else if (S_ISREG(info.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) Fail(path, "cannot write", errno);
    const std::string target(real);
    std::free(real);
    ReplaceAtomically(path, target, info.st_mode & 0777, bytes);
  } else if (S_ISDIR(info.st_mode)) {
    Fail(path, "cannot write", EISDIR);
  } else {
    // Opened by its own name, so links such as /dev/stdout lead where the
    // system means them to.
    WriteInPlace(path, bytes);
  }
}

void RefuseOutputAmongInputs(const std::string& output, const std::vector<std::string>& inputs) {
  if (output == StandardOutputName) return;
  struct stat written {};
  // Only a regular file is replaced; a terminal or a pipe may well be both.
  const bool regular = ::stat(output.c_str(), &written) == 0 && S_ISREG(written.st_mode);
  for (const std::string& input : inputs) {
    struct stat read {};
    const bool same =
        input == output ||
        (regular &&
         (input == "-" ? ::fstat(STDIN_FILENO, &read) : ::stat(input.c_str(), &read)) == 0 &&
         read.st_dev == written.st_dev && read.st_ino == written.st_ino);
    if (same) {
      throw Diagnostic(SourceLocation{output}, "the output is also an input (" +
                                                   (input == "-" ? "standard input" : input) +
                                                   "); nothing was read or written");
    }
  }
}

int CloseStandardOutput() {
  // std::cout writes straight into stdout: a failed write leaves the
  // stream's error flag set and errno telling why.
  std::cout.flush();
  const int earlier = errno;
  if (std::fflush(stdout) != 0) return errno;
  if (std::cout.fail() || std::ferror(stdout) != 0) return earlier != 0 ? earlier : EIO;
  // Some file systems report a failed write only when the file is closed.
  if (::close(STDOUT_FILENO) != 0 && errno != EBADF) return errno;
  return 0;
}

}  // namespace qotmake
