// SPDX-License-Identifier: MIT
#include "platform/host/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host {

bool WriteAll(int descriptor, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(descriptor, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // A descriptor someone else set non-blocking: wait until it takes more.
      pollfd p{descriptor, POLLOUT, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    if (written <= 0) return false;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace host
