#include "platform/crash_restore.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace vortelan {

namespace {

constexpr size_t kMaxReset = 512;

// Written before g_armed is set, read only while it is.
volatile std::sig_atomic_t g_armed = 0;
int g_fd = -1;
termios g_saved{};
char g_reset[kMaxReset];
size_t g_reset_size = 0;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t put = write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    data += put;
    size -= static_cast<size_t>(put);
  }
}

void OnCrash(int sig) {
  RestoreAfterCrash();
  // The handler was reset on entry: the default action (a core dump) follows.
  raise(sig);
}

[[noreturn]] void OnTerminate() {
  RestoreAfterCrash();
  std::string what = "an unknown exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
    }
  } else {
    what = "terminate called without an exception";
  }
  std::string line = "vortelan: internal error: " + what + "\n";
  WriteAll(STDERR_FILENO, line.data(), line.size());
  _exit(1);
}

}  // namespace

void KeepForCrash(int fd, const termios& saved, std::string_view reset) {
  g_armed = 0;
  g_fd = fd;
  g_saved = saved;
  g_reset_size = std::min(reset.size(), kMaxReset);
  if (g_reset_size > 0) std::memcpy(g_reset, reset.data(), g_reset_size);
  g_armed = 1;
}

void ForgetForCrash() { g_armed = 0; }

void RestoreAfterCrash() {
  if (!g_armed) return;
  g_armed = 0;
  int saved_errno = errno;
  WriteAll(g_fd, g_reset, g_reset_size);
  tcsetattr(g_fd, TCSADRAIN, &g_saved);
  errno = saved_errno;
}

void InstallCrashHandlers() {
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &action, nullptr);
  std::set_terminate(OnTerminate);
}

}  // namespace vortelan
