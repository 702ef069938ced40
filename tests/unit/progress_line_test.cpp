#include "check/report/progress_line.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace vortelan {
namespace {

std::string ReadAvailable(int fd) {
  std::string text;
  char buffer[512];
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  return text;
}

TEST(ProgressLine, OnATerminalEachLineReplacesTheLastAndNeverWraps) {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_col = 24;
  size.ws_row = 10;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  {
    ProgressLine line(slave);
    line.Show("1 of 8 done: dipole");
    line.Show("2 of 8 done: dipole loop triangle");
  }
  EXPECT_EQ(ReadAvailable(master),
            "\r1 of 8 done: dipole\x1b[K"
            "\r2 of 8 done: dipole loo\x1b[K"  // 23 of the terminal's 24 columns
            "\r\x1b[K");
  close(slave);
  close(master);
}

TEST(ProgressLine, ElsewhereItWritesNothing) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  {
    ProgressLine line(pipe_ends[1]);
    line.Show("1 of 8 done: dipole");
  }
  close(pipe_ends[1]);
  EXPECT_EQ(ReadAvailable(pipe_ends[0]), "");
  close(pipe_ends[0]);
}

}  // namespace
}  // namespace vortelan
