#include "sys/unique_fd.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vortelan {
namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) >= 0; }

// One owner at a time, and the descriptor closed once, when the last owner lets go: a
// second close could hit a descriptor that has been reused by then.
TEST(UniqueFd, ClosesOnceWhenTheLastOwnerGoes) {
  int raw = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(raw, 0);
  {
    UniqueFd first(raw);
    UniqueFd second(std::move(first));
    EXPECT_FALSE(first.valid());
    UniqueFd third;
    third = std::move(second);
    EXPECT_EQ(third.get(), raw);
    EXPECT_TRUE(IsOpen(raw)) << "a move does not close";
  }
  EXPECT_FALSE(IsOpen(raw));

  UniqueFd held(open("/dev/null", O_RDONLY | O_CLOEXEC));
  int was = held.get();
  EXPECT_EQ(held.Close(), 0);
  EXPECT_FALSE(held.valid());
  EXPECT_FALSE(IsOpen(was));
  EXPECT_EQ(held.Close(), 0) << "closing again is nothing";

  held.reset(open("/dev/null", O_RDONLY | O_CLOEXEC));
  int replaced = held.get();
  held.reset(open("/dev/null", O_RDONLY | O_CLOEXEC));
  EXPECT_FALSE(IsOpen(replaced)) << "reset closes what it held";
  EXPECT_EQ(close(held.release()), 0) << "release gives it up unclosed";
}

}  // namespace
}  // namespace vortelan
