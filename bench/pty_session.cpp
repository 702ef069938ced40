/*
 * Starts a program on the far side of a pseudo-terminal and plays its user: keys are written to
 * the master side, and what the program prints is read back into one buffer. The waiting methods
 * all read through ReadSome, which appends to that buffer, so a caller clears it with Mark before
 * an action whose output it wants to search or count. The processor time and wake-ups come from
 * /proc and need the child to be still there, so they must be read before Stop.
 */
#include "pty_session.hpp"

#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

PtySession::PtySession(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  // Empties the stdio buffers before the fork, so that the child holds no copy of pending output.
  std::fflush(nullptr);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    // putenv keeps the pointer itself, which is enough here because env lives until the exec.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached when execv fails. _exit skips the exit handlers inherited from the parent.
    _exit(127);
  }
}

// Stop comes first because it still reads from master_ while the child ends.
PtySession::~PtySession() {
  Stop();
  if (master_ >= 0) close(master_);
}

// write may take fewer bytes than offered, so the rest is sent in further rounds. An error other
// than an interruption drops what is left.
void PtySession::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return;
    }
    done += static_cast<size_t>(put);
  }
}

bool PtySession::ReadSome(int timeout_ms) {
  pollfd pfd{master_, POLLIN, 0};
  if (poll(&pfd, 1, timeout_ms) <= 0) return false;
  char buffer[8192];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  since_mark_.append(buffer, static_cast<size_t>(got));
  return true;
}

bool PtySession::WaitFor(const std::string& needle, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // The buffer is searched before any reading, so text that has already come counts at once, and
  // text split over two reads is still found.
  while (since_mark_.find(needle) == std::string::npos) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    ReadSome(static_cast<int>(left));
  }
  return true;
}

// Every read starts the quiet time again, so this returns once a full quiet_ms has passed without
// output.
void PtySession::Settle(int quiet_ms) {
  while (ReadSome(quiet_ms)) {
  }
}

void PtySession::Drain(int ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    ReadSome(static_cast<int>(left));
  }
}

long long PtySession::WakeUps() const {
  const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
  long long total = 0;
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return -1;
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream status(tasks + "/" + entry->d_name + "/status");
    std::string line;
    while (std::getline(status, line)) {
      const std::string key = "voluntary_ctxt_switches:";
      // Comparing from the start of the line keeps out nonvoluntary_ctxt_switches, which holds the
      // same key further on.
      if (line.compare(0, key.size(), key) == 0) total += std::stoll(line.substr(key.size()));
    }
  }
  closedir(folder);
  return total;
}

double PtySession::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold blanks.
  auto close = content.rfind(')');
  if (close == std::string::npos) return 0;
  // Skipping the parenthesis and the blank leads to field 3, where the count below begins. With
  // 100 ticks a second, 150 user and 50 system ticks make 2.0 s.
  std::istringstream fields(content.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void PtySession::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Gives the child about half a second, 50 rounds of 10 ms. Its output is read meanwhile, as a
  // child blocked on a full terminal could not finish.
  for (int i = 0; i < 50; ++i) {
    Drain(10);
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace bench
