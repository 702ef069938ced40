#include "sys/signals.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

namespace vortelan {
namespace {

// Run in a child process (the signal flag, once set, stays set): sig arrives after the
// wait's last look at the flag and before it sleeps, here before it is even entered.
[[noreturn]] void WaitAfterSignal(int sig) {
  InstallSignalHandlers();
  WakeOnWindowChange();
  int never[2];
  if (pipe(never) != 0) _exit(3);
  alarm(10);  // a wait that sleeps through the signal dies of SIGALRM
  raise(sig);
  pollfd keys{never[0], POLLIN, 0};
  int ready = PollUntilSignal(&keys, 1, -1);
  int expected = sig == SIGWINCH ? 0 : sig;
  _exit(ready == 0 && PendingSignal() == expected ? 0 : 1);
}

TEST(Signals, ASignalCaughtJustBeforeAWaitWakesIt) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(WaitAfterSignal(sig), ::testing::ExitedWithCode(0), "");
  }
}

TEST(Signals, InheritedIgnoredSignalsStayIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);
        InstallSignalHandlers();
        raise(SIGHUP);
        struct sigaction now {};
        sigaction(SIGHUP, nullptr, &now);
        _exit(PendingSignal() == 0 && now.sa_handler == SIG_IGN ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Signals, AHangUpEndsAsSighup) {
  EXPECT_EXIT(
      {
        try {
          EndAsHangUp();
        } catch (const SignalEnd& end) {
          _exit(end.signal == SIGHUP && PendingSignal() == SIGHUP ? 0 : 1);
        }
        _exit(2);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vortelan
