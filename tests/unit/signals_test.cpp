#include "sys/signals.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include "sys/full_write.hpp"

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

// A SIGTERM that lands while a write to a full pipe has taken part of the bytes comes
// back as a short count, not EINTR: the first signal must end the writing, not a second.
[[noreturn]] void WriteIntoFullPipeUntilSignalled() {
  InstallSignalHandlers();
  int ends[2];
  if (pipe(ends) != 0) _exit(3);
  const pthread_t writer = pthread_self();
  std::thread signaller([&] {
    usleep(100000);
    pthread_kill(writer, SIGTERM);
    // A writer that went on waiting would hang: unblock it, so that it says so.
    usleep(1500000);
    char sink[65536];
    while (read(ends[0], sink, sizeof sink) > 0) {
    }
  });
  signaller.detach();
  try {
    WriteFully(ends[1], std::string(1 << 20, 'x'));
  } catch (const SignalEnd& end) {
    _exit(end.signal == SIGTERM ? 0 : 2);
  }
  _exit(1);
}

TEST(Signals, TheFirstSignalEndsAWriteThatItCutShort) {
  EXPECT_EXIT(WriteIntoFullPipeUntilSignalled(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vortelan
