// SPDX-License-Identifier: MIT
// Signals on the host. A request to end (SIGINT, SIGTERM, SIGHUP, SIGQUIT)
// puts the terminal back and then ends the run by that same signal, as a
// shell and a calling script expect of a program a signal ended: the shell
// reports 128 + the signal number, and a loop in an interactive shell stops
// on a SIGINT death. A crash signal puts the terminal back as far as that is
// safe and then dies of the same signal, so the shell and a core dump still
// see the real cause. Handlers only call async-signal-safe functions;
// RestoreTerminal promises to be one.
#include <signal.h>
#include <unistd.h>

#include <array>

#include "platform/host/host_program.h"
#include "platform/host/signal_hold.h"
#include "platform/host/terminal_session.h"

namespace {

constexpr int SignalExitBase = 128;

constexpr std::array<int, 5> CrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// For an end request and a crash alike.
extern "C" void RestoreAndDie(int signalNumber) {
  host::RestoreTerminal();
  host::DieOf(signalNumber);
}

// A signal ignored when the program started (a background job's SIGINT, a
// nohup's SIGHUP) stays ignored.
bool WasIgnored(int signalNumber) {
  struct sigaction previous {};
  return ::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN;
}

}  // namespace

namespace host {

void DieOf(int signalNumber) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signalNumber, &fallback, nullptr);
  // Raised while its own handler holds it, the signal waits until it is let
  // through here; outside a handler it takes effect at once.
  ::raise(signalNumber);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::_exit(SignalExitBase + signalNumber);  // only if the default action let the run go on
}

void InstallSignalHandlers() {
  struct sigaction end {};
  end.sa_handler = RestoreAndDie;
  sigfillset(&end.sa_mask);
  for (int signalNumber : EndRequestSignals)
    if (!WasIgnored(signalNumber)) ::sigaction(signalNumber, &end, nullptr);

  // While a crash restores the terminal, an end request must not cut in.
  // Reset to the default action at once, so that a fault in the way out
  // ends the run instead of coming back here.
  struct sigaction crash {};
  crash.sa_handler = RestoreAndDie;
  crash.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&crash.sa_mask);
  for (int signalNumber : EndRequestSignals) sigaddset(&crash.sa_mask, signalNumber);
  for (int signalNumber : CrashSignals) ::sigaction(signalNumber, &crash, nullptr);

  // A closed standard output makes the write fail instead of killing the run
  // before the terminal is put back.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace host
