// SPDX-License-Identifier: MIT
#include "platform/host/signal_hold.h"

#include <cerrno>
#include <initializer_list>

namespace host {

// Builds the set from empty, so each case lists all that it holds; ModeChange is EndRequests and
// Notes together.
sigset_t SignalSet(HeldSignals held) {
  sigset_t set;
  sigemptyset(&set);
  const auto add = [&set](std::initializer_list<int> signals) {
    for (const int signal : signals) sigaddset(&set, signal);
  };
  const auto addEndRequests = [&set] {
    for (const int signal : EndRequestSignals) sigaddset(&set, signal);
  };
  switch (held) {
    case HeldSignals::ModeChange:
      addEndRequests();
      add({SIGTSTP, SIGCONT, SIGWINCH});
      break;
    case HeldSignals::FrameOrRead:
      add({SIGTSTP});
      break;
    case HeldSignals::Notes:
      add({SIGTSTP, SIGCONT, SIGWINCH});
      break;
    case HeldSignals::EndRequests:
      addEndRequests();
      break;
  }
  return set;
}

SignalHold::SignalHold(HeldSignals held) {
  const sigset_t set = SignalSet(held);
  // SIG_BLOCK adds to the mask in force and saves the old one, so a nested hold's unheld_ still
  // blocks what the outer hold blocks.
  sigprocmask(SIG_BLOCK, &set, &unheld_);
}

// The work held may have left errno for its caller to read.
SignalHold::~SignalHold() {
  const int savedErrno = errno;
  // Restoring the saved mask, not unblocking the set, keeps signals that were already blocked.
  sigprocmask(SIG_SETMASK, &unheld_, nullptr);
  errno = savedErrno;
}

}  // namespace host
