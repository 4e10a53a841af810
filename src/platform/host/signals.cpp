// Signals on the host. Ctrl-C while the program runs ends it with 255 and no
// message, as DOS ends a program on a break; a request to end (SIGTERM,
// SIGHUP, SIGQUIT) ends it with 128 + the signal number, as a shell reports
// it. Either way the terminal is put back first. A crash signal puts the
// terminal back as far as that is safe and then dies of the same signal, so
// the shell and a core dump still see the real cause. Handlers only call
// async-signal-safe functions; RestoreTerminal promises to be one.
#include <signal.h>
#include <unistd.h>

#include <array>

#include "platform/host/host_program.h"
#include "platform/host/terminal_session.h"

namespace {

constexpr int BreakExitCode = 255;
constexpr int SignalExitBase = 128;

constexpr std::array<int, 4> EndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> CrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

extern "C" void EndOnSignal(int signalNumber) {
  host::RestoreTerminal();
  ::_exit(signalNumber == SIGINT ? BreakExitCode : SignalExitBase + signalNumber);
}

extern "C" void DieOfCrash(int signalNumber) {
  host::RestoreTerminal();
  // The handler was installed to reset itself and not to block its own
  // signal, so this raise takes the default action at once.
  ::raise(signalNumber);
  ::_exit(SignalExitBase + signalNumber);
}

// A signal ignored when the program started (a background job's SIGINT, a
// nohup's SIGHUP) stays ignored.
bool WasIgnored(int signalNumber) {
  struct sigaction previous {};
  return ::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN;
}

}  // namespace

namespace host {

void InstallSignalHandlers() {
  struct sigaction end {};
  end.sa_handler = EndOnSignal;
  sigfillset(&end.sa_mask);
  for (int signalNumber : EndSignals)
    if (!WasIgnored(signalNumber)) ::sigaction(signalNumber, &end, nullptr);

  // While a crash restores the terminal, an end request must not cut in.
  struct sigaction crash {};
  crash.sa_handler = DieOfCrash;
  crash.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&crash.sa_mask);
  for (int signalNumber : EndSignals) sigaddset(&crash.sa_mask, signalNumber);
  for (int signalNumber : CrashSignals) ::sigaction(signalNumber, &crash, nullptr);

  // A closed standard output makes the write fail instead of killing the run
  // before the terminal is put back.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace host
