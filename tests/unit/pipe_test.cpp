#include "sys/pipe.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vortelan {
namespace {

// Both ends close on exec, or every child would inherit them and hold the pipe open: a
// reader would then wait for an end of input that never comes.
TEST(Pipe, EndsCloseOnExecAndTheReaderSeesTheEndOnceTheWriterGoes) {
  Result<Pipe> pipe = MakePipe();
  ASSERT_TRUE(pipe) << pipe.error();
  for (int fd : {pipe->read_end.get(), pipe->write_end.get()}) {
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
  }
  ASSERT_EQ(write(pipe->write_end.get(), "ab", 2), 2);
  EXPECT_EQ(pipe->write_end.Close(), 0);
  char got[4] = {};
  EXPECT_EQ(read(pipe->read_end.get(), got, sizeof got), 2);
  EXPECT_STREQ(got, "ab");
  EXPECT_EQ(read(pipe->read_end.get(), got, sizeof got), 0);
}

}  // namespace
}  // namespace vortelan
