// One loop of write() for every byte the host sends: the console's lines,
// the run-time error report and the terminal session's control strings.
#include "platform/host/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace host {

void WriteAll(int descriptor, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(descriptor, bytes, count);
    if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (written <= 0) return;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

}  // namespace host
