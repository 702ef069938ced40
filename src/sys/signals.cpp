#include "sys/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>

namespace vortelan {

namespace {

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr size_t kMaxPollFds = 4;

// Read by every thread of a check as well as by the handler.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler sets it");
// The wake pipe: a handler writes a byte, every wait watches the read end. Both ends
// live as long as the process, since a handler may run at any moment.
int g_wake_read = -1;
int g_wake_write = -1;
struct sigaction g_window_change_before {};
std::atomic<bool> g_continued{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler sets it");

void Wake() {
  if (g_wake_write < 0) return;
  int saved = errno;
  char byte = 0;
  // Non-blocking: a full pipe already holds a wake-up.
  [[maybe_unused]] ssize_t put = write(g_wake_write, &byte, 1);
  errno = saved;
}

void OnSignal(int sig) {
  int none = 0;
  g_signal.compare_exchange_strong(none, sig);
  Wake();
}

void OnWindowChange(int sig, siginfo_t* info, void* context) {
  const struct sigaction& before = g_window_change_before;
  if ((before.sa_flags & SA_SIGINFO) != 0) {
    if (before.sa_sigaction != nullptr) before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(sig);
  }
  Wake();
}

void OnContinue(int) {
  g_continued = true;
  Wake();
}

bool InheritedAsIgnored(int sig) {
  struct sigaction current {};
  return sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN &&
         (current.sa_flags & SA_SIGINFO) == 0;
}

void DrainWakePipe() {
  char bytes[64];
  while (read(g_wake_read, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void InstallSignalHandlers() {
  if (g_wake_read < 0) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      g_wake_read = ends[0];
      g_wake_write = ends[1];
    }
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int sig : kEndingSignals) {
    if (!InheritedAsIgnored(sig)) sigaction(sig, &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

void WakeOnWindowChange() {
  struct sigaction before {};
  if (sigaction(SIGWINCH, nullptr, &before) != 0) return;
  if (before.sa_handler == SIG_IGN && (before.sa_flags & SA_SIGINFO) == 0) return;
  if ((before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction == OnWindowChange) return;
  g_window_change_before = before;
  struct sigaction action {};
  action.sa_sigaction = OnWindowChange;
  action.sa_mask = before.sa_mask;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGWINCH, &action, nullptr);
}

void WakeOnContinue() {
  struct sigaction action {};
  action.sa_handler = OnContinue;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGCONT, &action, nullptr);
}

bool TakeContinued() { return g_continued.exchange(false); }

int PendingSignal() { return g_signal; }

void ThrowIfSignalled() {
  if (int sig = g_signal) throw SignalEnd{sig};
}

void EndAsHangUp() {
  ThrowIfSignalled();
  g_signal.store(SIGHUP);
  Wake();
  throw SignalEnd{SIGHUP};
}

int PollUntilSignal(pollfd* fds, size_t count, int timeout_ms) {
  std::array<pollfd, kMaxPollFds + 1> all{};
  if (count > kMaxPollFds) count = kMaxPollFds;
  for (size_t i = 0; i < count; ++i) all[i] = fds[i];
  size_t watched = count;
  if (g_wake_read >= 0) all[watched++] = pollfd{g_wake_read, POLLIN, 0};
  // A signal caught before this call left a byte in the pipe, so the poll returns at once.
  int ready = poll(all.data(), watched, timeout_ms);
  if (ready < 0) return errno == EINTR ? 0 : -1;
  if (watched > count && all[count].revents != 0) {
    // After an ending signal the pipe stays readable, so that every wait, on any
    // thread, wakes at once; only a window change's wake-up is taken.
    if (g_signal == 0) {
      DrainWakePipe();
      if (g_signal != 0) Wake();
    }
    --ready;
  }
  for (size_t i = 0; i < count; ++i) fds[i].revents = all[i].revents;
  return ready;
}

void SleepInterruptibly(int ms) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    ThrowIfSignalled();
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    PollUntilSignal(nullptr, 0, static_cast<int>(left));
  }
}

}  // namespace vortelan
