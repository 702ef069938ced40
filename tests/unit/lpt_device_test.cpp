#include "platform/lpt_device.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/lp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "sys/signals.hpp"

namespace vortelan {
namespace {

namespace fs = std::filesystem;

class LptDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);  // as the program has it
    char pattern[] = "/tmp/vortelan-lpt-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A command that takes its copy, then waits for a sleep it started (whose process id it
  // records), so that only the end of its whole group ends the sleep.
  std::string SleeperCommand() const {
    return "cat >/dev/null; sleep 30 & echo $! >" + Path("sleeper") + "; wait";
  }

  void ExpectSleeperEnded() const {
    std::ifstream file(Path("sleeper"));
    int sleeper = 0;
    ASSERT_TRUE(file >> sleeper) << "the command never started its sleep";
    // Gone, or a zombie waiting for whoever adopted it, once the kernel has ended it.
    auto ended = [sleeper] {
      std::ifstream stat("/proc/" + std::to_string(sleeper) + "/stat");
      std::string pid, name, state;
      return !(stat >> pid >> name >> state) || state == "Z";
    };
    for (int i = 0; i < 100 && !ended(); ++i) usleep(10000);
    EXPECT_TRUE(ended()) << "the command's sleep " << sleeper << " still runs";
    if (!ended()) kill(sleeper, SIGKILL);
  }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  static void WriteAll(PrinterDevice& device, const std::string& bytes) {
    for (char c : bytes) device.Write(static_cast<uint8_t>(c));
  }

  // Writes until the device raises (at most limit bytes); the code raised, and the count.
  static std::pair<std::optional<ErrorCode>, int> WriteUntilError(PrinterDevice& device,
                                                                  int limit = 1 << 20) {
    int sent = 0;
    try {
      for (; sent < limit; ++sent) device.Write('x');
    } catch (const FatalError& error) {
      return {error.code, sent};
    }
    return {std::nullopt, sent};
  }

  fs::path dir_;
};

// Every byte value, line ends among them, unchanged.
std::string AllBytes() {
  std::string bytes = "HEAD\r\n";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST_F(LptDeviceTest, FileTargetIsCreatedAndAppendedToByteForByte) {
  const std::string file = Path("copy.prn");
  {
    LptDevice device(file);
    WriteAll(device, AllBytes());
    EXPECT_EQ(Slurp(file), AllBytes()) << "each byte is written at once";
    EXPECT_EQ(device.Close(), "");
  }
  LptDevice again(file);
  WriteAll(again, "TWO\r\n");
  EXPECT_EQ(again.Close(), "");
  EXPECT_EQ(Slurp(file), AllBytes() + "TWO\r\n");
}

TEST_F(LptDeviceTest, CommandTargetGetsEveryByte) {
  const std::string file = Path("piped.prn");
  LptDevice device("|cat > '" + file + "'");
  WriteAll(device, AllBytes());
  EXPECT_EQ(device.Close(), "");
  EXPECT_EQ(Slurp(file), AllBytes()) << "Close waits for the command to finish";
}

TEST_F(LptDeviceTest, CommandOutputNeverReachesTheTerminal) {
  const std::string screen = Path("screen");
  fflush(nullptr);
  int saved_out = dup(STDOUT_FILENO);
  int saved_err = dup(STDERR_FILENO);
  int fd = open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, STDOUT_FILENO);
  dup2(fd, STDERR_FILENO);
  close(fd);
  std::string report;
  {
    LptDevice device("|echo request id is office-1; echo warning >&2; cat >/dev/null");
    WriteAll(device, "LINE\r\n");
    report = device.Close();
  }
  dup2(saved_out, STDOUT_FILENO);
  dup2(saved_err, STDERR_FILENO);
  close(saved_out);
  close(saved_err);
  EXPECT_EQ(Slurp(screen), "");
  EXPECT_EQ(report, "") << "a command that succeeds has nothing to report";
}

TEST_F(LptDeviceTest, FailingCommandIsReportedAtCloseWithItsFirstLineOfError) {
  struct Case {
    std::string command;
    std::string report;
  };
  const Case cases[] = {
      {"cat >/dev/null; printf '\\n  \\nlp: no default destination\\033[2J\\nmore\\n' >&2; exit 1",
       "vortelan: printer command \"cat >/dev/null; printf '\\n  \\nlp: no default "
       "destination\\033[2J\\nmore\\n' >&2; exit 1\" failed: lp: no default destination\\x1B[2J"},
      {"cat >/dev/null; exit 3",
       "vortelan: printer command \"cat >/dev/null; exit 3\" failed: "
       "exit status 3"},
      // The command itself, from the environment, is escaped too.
      {"cat >/dev/null; exit 3 #\033[2J",
       "vortelan: printer command \"cat >/dev/null; exit 3 #\\x1B[2J\" failed: exit status 3"},
      {"cat >/dev/null; kill -9 $$",
       "vortelan: printer command \"cat >/dev/null; kill -9 $$\" failed: killed by signal 9"},
  };
  for (const Case& c : cases) {
    LptDevice device("|" + c.command);
    WriteAll(device, "LINE\r\n");
    EXPECT_EQ(device.Close(), c.report);
  }
}

// Ended at the end of the wait, with all it started: nothing of it outlives the program.
TEST_F(LptDeviceTest, CommandThatDoesNotFinishIsEndedWithItsGroupAfterTheTimeOut) {
  const std::string command = SleeperCommand();
  LptDevice device("|" + command, 200);
  WriteAll(device, "LINE\r\n");
  EXPECT_EQ(device.Close(),
            "vortelan: printer command \"" + command + "\" had not finished after 0.2 s; ended");
  ExpectSleeperEnded();
}

// A stop signal during the wait at the end, or the terminal gone without one (its other
// side closed), ends the wait at once with that signal's status, and the command with
// its group.
TEST_F(LptDeviceTest, ASignalOrAHangUpEndsTheWaitForTheCommand) {
  struct Case {
    const char* what;
    int signal;  // sent to us; 0: the terminal's other side closes instead
    int status;
  };
  const Case cases[] = {{"SIGTERM", SIGTERM, SIGTERM},
                        {"SIGHUP", SIGHUP, SIGHUP},
                        {"hang-up without SIGHUP", 0, SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path("sleeper"));
    EXPECT_EXIT(
        {
          InstallSignalHandlers();
          int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
          if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(90);
          int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
          if (terminal < 0) _exit(91);
          LptDevice device("|" + SleeperCommand(), 20000, {terminal});
          WriteAll(device, "LINE\r\n");
          std::thread([&c, master] {
            usleep(100000);
            if (c.signal != 0) {
              kill(getpid(), c.signal);
            } else {
              close(master);
            }
          }).detach();
          try {
            device.Close();
          } catch (const SignalEnd& end) {
            _exit(end.signal);
          }
          _exit(0);
        },
        ::testing::ExitedWithCode(c.status), "");
    ExpectSleeperEnded();
  }
}

TEST_F(LptDeviceTest, CommandThatHasGoneIsUnavailable) {
  LptDevice device("|echo no such queue >&2; exit 2");
  auto [code, sent] = WriteUntilError(device);
  EXPECT_EQ(code, ErrorCode::kDeviceUnavailable) << "broken pipe after " << sent << " bytes";
  EXPECT_EQ(device.Close(),
            "vortelan: printer command \"echo no such queue >&2; exit 2\": it ended before it "
            "had read the whole copy\n"
            "vortelan: printer command \"echo no such queue >&2; exit 2\" failed: no such queue");

  LptDevice quiet("|true");
  EXPECT_EQ(WriteUntilError(quiet).first, ErrorCode::kDeviceUnavailable);
}

// A command that ends with success before it has read all it was sent has lost the rest:
// found while printing (raised) or at the end (reported), never a quiet success. What it
// took stays taken.
TEST_F(LptDeviceTest, CommandThatLeavesPartOfTheCopyUnreadFails) {
  const std::string taken = Path("taken");
  for (const std::string& target :
       {std::string("|true"), "|dd bs=1 count=5 of='" + taken + "' 2>/dev/null"}) {
    SCOPED_TRACE(target);
    LptDevice device(target);
    std::optional<ErrorCode> raised;
    try {
      WriteAll(device, "0123456789ABCDEFGHIJ\r\n");
    } catch (const FatalError& error) {
      raised = error.code;
    }
    EXPECT_EQ(raised.value_or(ErrorCode::kDeviceUnavailable), ErrorCode::kDeviceUnavailable);
    std::string report = device.Close();
    EXPECT_EQ(report.rfind("vortelan: printer command \"" + target.substr(1) +
                               "\": it ended before it had read the whole copy",
                           0),
              0u)
        << report;
  }
  EXPECT_EQ(Slurp(taken), "01234");
}

TEST_F(LptDeviceTest, TargetsThatCannotBeOpenedAreUnavailable) {
  mkfifo(Path("no-reader").c_str(), 0600);
  struct Case {
    std::string target;
    std::string detail;
  };
  const Case cases[] = {
      {"/dev/vortelan-no-such-printer", "No such file or directory"},
      {"/dev/shm", "Is a directory"},
      {dir_.string(), "Is a directory"},
      {Path("missing-dir/copy.prn"), "No such file or directory"},
      {Path("no-reader"), "No such device or address"},
      {"|   ", "no command after |"},
  };
  for (const Case& c : cases) {
    LptDevice device(c.target);
    auto [code, sent] = WriteUntilError(device);
    EXPECT_EQ(code, ErrorCode::kDeviceUnavailable) << c.target;
    EXPECT_EQ(sent, 0) << c.target;
    EXPECT_EQ(device.Close(),
              "vortelan: printer " +
                  (c.target[0] == '|' ? "command \"" + c.target.substr(1) + "\"" : c.target) +
                  ": " + c.detail);
  }
  EXPECT_FALSE(fs::exists(Path("missing-dir")));
}

TEST_F(LptDeviceTest, DevicePathMustBeACharacterDevice) {
  if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  char pattern[] = "/dev/shm/vortelan-lpt-XXXXXX";
  int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  close(fd);
  LptDevice device(pattern);
  EXPECT_EQ(WriteUntilError(device).first, ErrorCode::kDeviceUnavailable);
  EXPECT_EQ(device.Close(),
            std::string("vortelan: printer ") + pattern + ": not a character device");
  EXPECT_EQ(Slurp(pattern), "");
  unlink(pattern);
}

TEST_F(LptDeviceTest, FullDeviceIsOutOfPaperAfterWhatWentBefore) {
  LptDevice device("/dev/full");
  EXPECT_EQ(WriteUntilError(device).first, ErrorCode::kOutOfPaper);
  EXPECT_EQ(device.Close(), "vortelan: printer /dev/full: No space left on device");

  LptDevice null_device("/dev/null");  // a character device that is no printer
  WriteAll(null_device, "LINE\r\n");
  EXPECT_EQ(null_device.Close(), "");
}

TEST_F(LptDeviceTest, TargetThatStopsTakingBytesTimesOut) {
  const std::string fifo = Path("stuck");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // opened, never read while printing
  ASSERT_GE(reader, 0);
  fcntl(reader, F_SETPIPE_SZ, 4096);
  LptDevice device(fifo, 200);
  auto [code, sent] = WriteUntilError(device);
  EXPECT_EQ(code, ErrorCode::kDeviceTimeout);
  EXPECT_GT(sent, 0);
  EXPECT_EQ(device.Close(), "vortelan: printer " + fifo + ": took no byte for 0.2 s");
  std::string delivered(static_cast<size_t>(sent) + 1, '\0');
  EXPECT_EQ(read(reader, delivered.data(), delivered.size()), sent) << "what went before is kept";
  close(reader);
}

TEST_F(LptDeviceTest, SignalEndsTheWaitForAStuckTarget) {
  const std::string fifo = Path("stuck");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // In a child process: the signal flag, once set, stays set.
  EXPECT_EXIT(
      {
        InstallSignalHandlers();
        int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        fcntl(reader, F_SETPIPE_SZ, 4096);
        pid_t parent = getpid();
        if (fork() == 0) {
          usleep(300 * 1000);
          kill(parent, SIGTERM);
          _exit(0);
        }
        LptDevice device(fifo, 60000);
        try {
          WriteUntilError(device);
        } catch (const SignalEnd& end) {
          _exit(end.signal == SIGTERM ? 42 : 1);
        }
        _exit(2);
      },
      ::testing::ExitedWithCode(42), "");
}

TEST(LptDeviceErrors, WriteErrorsMapToTheirMessages) {
  const int on_line_ok = LP_PSELECD | LP_PERRORP;
  struct Case {
    int err;
    std::optional<int> status;
    ErrorCode code;
  };
  const Case cases[] = {
      {EPIPE, {}, ErrorCode::kDeviceUnavailable},
      {ENODEV, {}, ErrorCode::kDeviceUnavailable},
      {ENXIO, {}, ErrorCode::kDeviceUnavailable},
      {ENOSPC, {}, ErrorCode::kOutOfPaper},
      {ETIMEDOUT, {}, ErrorCode::kDeviceTimeout},
      {EIO, {}, ErrorCode::kDeviceIoError},
      {EIO, LP_PERRORP, ErrorCode::kDeviceTimeout},           // not selected: off-line
      {EIO, LP_PSELECD, ErrorCode::kDeviceFault},             // error line active
      {EIO, on_line_ok | LP_POUTPA, ErrorCode::kOutOfPaper},  // as USB printers report it
      {EIO, on_line_ok, ErrorCode::kDeviceIoError},
      {EFBIG, {}, ErrorCode::kDeviceIoError},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LptWriteError(c.err, c.status), c.code)
        << "errno " << c.err << " status " << c.status.value_or(-1);
  }
}

TEST(LptDeviceTarget, UnsetOrEmptyIsTheFirstParallelPort) {
  EXPECT_EQ(Lpt1Target(nullptr), "/dev/lp0");
  EXPECT_EQ(Lpt1Target(""), "/dev/lp0");
  EXPECT_EQ(Lpt1Target("|lp -d office"), "|lp -d office");
}

}  // namespace
}  // namespace vortelan
