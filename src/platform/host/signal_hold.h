// SPDX-License-Identifier: MIT
#pragma once
// Signals held back over a stretch of work and let in when it is done. Which
// signals may cut which work is decided here, once, by the sets below; code
// that must not be cut takes a SignalHold for the stretch and never masks
// signals by hand.

#include <signal.h>

#include <array>

namespace host {

/// The requests to end the run that the program handles: each puts the
/// terminal back (or removes what it would leave behind) before it ends.
inline constexpr std::array<int, 4> EndRequestSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/// What a hold protects, and so which signals it holds. Crash signals are
/// never held: a held fault cannot wait, and its handler gives the
/// terminal back as far as that is safe anyway.
enum class HeldSignals {
  /// The terminal's modes going on or off, and what the way out will send
  /// being changed: every signal the program handles. A handler that
  /// switches the modes or ends the run (an end request, a stop SIGTSTP, a
  /// continue SIGCONT) then finds them all on or all off, and no handler
  /// (the resize SIGWINCH included) cuts a step of the switch short: the
  /// settings' change after the output drains, the wait for the terminal's
  /// status reply.
  ModeChange,
  /// A frame written, or input read, while the modes are on: the stop
  /// alone. Its handler takes the modes off and returns, so the rest of a
  /// frame it cut would land on the user's own screen, and a read would meet
  /// the user's settings and wait for a whole line. Every other signal may
  /// cut a frame: an end request's handler gives the terminal back and ends
  /// the run (the half frame goes with the alternate screen or is blanked
  /// with the rest), and a continue or a resize only leaves a note.
  FrameOrRead,
  /// From a look at the notes that a stop, a continue or a resize leave to
  /// the wait for input, which lets them in (Unheld): one that comes in
  /// between ends the wait at once instead of being seen after the next key.
  Notes,
  /// The end requests, while a file exists that an end would leave behind.
  EndRequests,
};

/// The signals of `held`: for the mask a handler runs with.
sigset_t SignalSet(HeldSignals held);

/// Holds the signals of `held` for its lifetime and gives the mask back as
/// it was when it ends; holds nest. Signal-safe, so a handler may take one.
class SignalHold {
 public:
  explicit SignalHold(HeldSignals held);
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

  /// The mask from before the hold: for a wait (ppoll) that lets the held
  /// signals in while it waits.
  const sigset_t& Unheld() const { return unheld_; }

 private:
  sigset_t unheld_{};
};

}  // namespace host
