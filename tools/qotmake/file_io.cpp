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
#include <deque>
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

// Whether the kernel's rule for links in shared directories lets this
// process follow `link`, which lies in `directory`: in a sticky directory
// that everyone may write, only a link of the caller's own or of the
// directory's owner is followed. The rule is applied here whatever the
// system's setting, since the links resolved here never reach the kernel's
// own check.
bool MayFollow(const struct stat& link, const struct stat& directory) {
  constexpr mode_t Shared = S_ISVTX | S_IWOTH;
  if ((directory.st_mode & Shared) != Shared) return true;
  return link.st_uid == ::geteuid() || link.st_uid == directory.st_uid;
}

// The non-empty components of `path`, in order.
std::deque<std::string> Components(std::string_view path) {
  std::deque<std::string> parts;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    if (slash != 0) parts.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.ends_with('/') ? directory + name : directory + '/' + name;
}

// `resolved` (free of links) one directory up.
void GoUp(std::string& resolved) {
  if (resolved == "/") return;
  const std::size_t slash = resolved.rfind('/');
  const std::string last = slash == std::string::npos ? resolved : resolved.substr(slash + 1);
  if (resolved.empty() || last == "..") {
    resolved = Join(resolved, "..");
  } else {
    resolved.erase(slash == std::string::npos ? 0 : (slash == 0 ? 1 : slash));
  }
}

}  // namespace

// Each symbolic link met on the way, in any component, is followed only if
// MayFollow allows it.
std::string ResolveOutputPath(const std::string& path) {
  std::string resolved = path.starts_with('/') ? "/" : "";
  std::deque<std::string> rest = Components(path);
  for (int links = 0; !rest.empty();) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      GoUp(resolved);
      continue;
    }
    const std::string next = Join(resolved, name);
    struct stat link {};
    if (::lstat(next.c_str(), &link) != 0) {
      // Missing from here on: the rest stays as written.
      resolved = next;
      for (const std::string& part : rest) resolved = Join(resolved, part);
      break;
    }
    if (!S_ISLNK(link.st_mode)) {
      resolved = next;
      continue;
    }
    if (++links > 40) Fail(path, "cannot write", ELOOP);
    const std::string directory = resolved.empty() ? "." : resolved;
    struct stat holder {};
    if (::stat(directory.c_str(), &holder) == 0 && !MayFollow(link, holder)) {
      throw Diagnostic(SourceLocation{path},
                       "refusing to follow the symbolic link " + next +
                           ": it belongs to another user and lies in " + directory +
                           ", a sticky directory that others can write; nothing was written");
    }
    std::vector<char> target(PATH_MAX);
    const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
    if (length < 0) Fail(path, "cannot follow the link", errno);
    if (static_cast<std::size_t>(length) == target.size()) Fail(path, "cannot write", ENAMETOOLONG);
    const std::string_view to(target.data(), static_cast<std::size_t>(length));
    std::deque<std::string> parts = Components(to);
    rest.insert(rest.begin(), parts.begin(), parts.end());
    if (to.starts_with('/')) resolved = "/";
  }
  return resolved.empty() ? "." : resolved;
}

namespace {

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

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the temporary file `fd` the owner and group of the file it replaces,
// as far as this process may; the errno of a failure that matters, or 0.
int KeepOwnership(int fd, const struct stat& replaced) {
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) == 0) return 0;
  if (errno != EPERM) return errno;
  // Not allowed to give the file away: the group alone, if the caller is in it.
  if (::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0 || errno == EPERM) return 0;
  return errno;
}

// Replaces `target` by a file of `bytes`: the owner, group and permission
// bits of `replaced` when it is given, else a new file's.
void ReplaceAtomically(const std::string& path, const std::string& target,
                       const struct stat* replaced, Pieces bytes) {
  // A request to end waits until the temporary file is gone.
  const host::SignalHold ends(host::HeldSignals::EndRequests);
  const IgnoredFileSizeLimit sizeLimit;
  std::string temp = DirectoryOf(target) + "/.qotmake-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Fail(path, "cannot create a temporary file beside it", errno);
  int error = replaced != nullptr ? KeepOwnership(fd, *replaced) : 0;
  // After the owner: a change of owner clears the set-ID bits.
  const mode_t mode = replaced != nullptr ? replaced->st_mode & 0777 : NewFileMode();
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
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
  const std::string target = ResolveOutputPath(path);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // A new name, or a link to one: the name the links end at is created.
    if (errno != ENOENT) Fail(path, "cannot write", errno);
    ReplaceAtomically(path, target, nullptr, bytes);
  } else if (S_ISREG(info.st_mode)) {
    ReplaceAtomically(path, target, &info, bytes);
  } else if (S_ISDIR(info.st_mode)) {
    Fail(path, "cannot write", EISDIR);
  } else {
    // Opened by its own name, so links such as /dev/stdout lead where the
    // system means them to.
    WriteInPlace(path, bytes);
  }
}

void RefuseForeignOutputLink(const std::string& output) {
  if (output != StandardOutputName) ResolveOutputPath(output);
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
