// Keys from a pipe: a wait says whether a key came, the time ran out, or the input ended.
#include "platform/byte_keys.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>

namespace vortelan {
namespace {

TEST(ByteKeys, AWaitIsReadyTimedOutOrEnded) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::deque<Key> keys;
  {
    ByteKeys input(fds[0]);
    EXPECT_EQ(input.ReadKeys(0, keys), KeyWait::kTimedOut);
    EXPECT_EQ(input.ReadKeys(20, keys), KeyWait::kTimedOut);
    EXPECT_TRUE(keys.empty());
    ASSERT_EQ(write(fds[1], "7\r", 2), 2);
    EXPECT_EQ(input.ReadKeys(-1, keys), KeyWait::kReady);
    EXPECT_EQ(input.ReadKeys(-1, keys), KeyWait::kReady);
    close(fds[1]);
    EXPECT_EQ(input.ReadKeys(-1, keys), KeyWait::kEnded);
    EXPECT_EQ(input.ReadKeys(0, keys), KeyWait::kEnded);  // and stays ended
  }
  EXPECT_EQ(keys, (std::deque<Key>{Key::Char('7'), Key::Char('\r')}));
  close(fds[0]);
}

}  // namespace
}  // namespace vortelan
