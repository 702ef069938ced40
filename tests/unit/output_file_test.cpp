#include "sys/output_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace vortelan {
namespace {

TEST(OutputFile, WritesTheWholeTextOverWhatWasThere) {
  char folder[] = "/tmp/vortelan-output-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string path = std::string(folder) + "/plot.svg";
  std::ofstream(path) << "an older and much longer picture than the new one";
  std::string text(200000, 'x');  // more than one pipe or page at a time
  text += "end";
  EXPECT_TRUE(WriteWholeFile(path, text));
  std::stringstream back;
  back << std::ifstream(path).rdbuf();
  EXPECT_EQ(back.str(), text);
  unlink(path.c_str());
  rmdir(folder);
}

TEST(OutputFile, EveryFailureIsAMessageNamingThePath) {
  EXPECT_EQ(WriteWholeFile("/dev/full", "data").error(),
            "cannot write /dev/full: No space left on device");
  EXPECT_EQ(WriteWholeFile("/", "data").error(), "cannot write /: Is a directory");
  EXPECT_EQ(WriteWholeFile("/nonexistent/folder/x.csv", "data").error(),
            "cannot write /nonexistent/folder/x.csv: No such file or directory");
}

// The target holds the old text or the whole new one; a failure leaves no temporary.
TEST(OutputFile, ReplaceLeavesTheOldOrTheWholeNewAndNoTemporary) {
  char folder[] = "/tmp/vortelan-output-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/sweep.s1p";
  std::ofstream(path) << "old";
  EXPECT_TRUE(WriteWholeFile(path, "new\n"));
  std::stringstream back;
  back << std::ifstream(path).rdbuf();
  EXPECT_EQ(back.str(), "new\n");
  // A folder in the target's place is no file to write.
  const std::string taken = std::string(folder) + "/taken";
  ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
  EXPECT_EQ(WriteWholeFile(taken, "x").error(), "cannot write " + taken + ": Is a directory");
  EXPECT_EQ(WriteWholeFile(std::string(folder) + "/none/x.s1p", "x").error(),
            "cannot write " + std::string(folder) + "/none/x.s1p: No such file or directory");
  EXPECT_EQ(WriteWholeFile("/dev/full/x", "x").error(),
            "cannot write /dev/full/x: Not a directory");
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++left;
  }
  EXPECT_EQ(left, 2);  // sweep.s1p and taken
  unlink(path.c_str());
  rmdir(taken.c_str());
  rmdir(folder);
}

// A FIFO is written in place: with no reader the open fails at once instead of waiting
// for ever; with one, every byte arrives. A link's file is replaced and the link stays.
TEST(OutputFile, AFifoIsWrittenInPlaceAndALinksFileReplaced) {
  char folder[] = "/tmp/vortelan-output-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/plot.svg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(WriteWholeFile(fifo, "data").error(), "cannot write " + fifo + ": no reader");
  std::string text(200000, 'x');  // more than the pipe holds
  std::string got;
  std::thread reader([&] {
    std::ifstream in(fifo);
    std::stringstream all;
    all << in.rdbuf();
    got = all.str();
  });
  // The reader's open must come first: retry until it has.
  std::string error;
  for (int i = 0; i < 500; ++i) {
    Status written = WriteWholeFile(fifo, text);
    error = written ? "" : written.error();
    if (written) break;
    usleep(10000);
  }
  reader.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(got, text);

  const std::string file = std::string(folder) + "/real.csv";
  const std::string link = std::string(folder) + "/link.csv";
  std::ofstream(file) << "old";
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  EXPECT_TRUE(WriteWholeFile(link, "new"));
  std::stringstream back;
  back << std::ifstream(file).rdbuf();
  EXPECT_EQ(back.str(), "new");
  struct stat info {};
  EXPECT_TRUE(lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
  // A link to a file not yet there, relative to the link's folder, two links deep: the
  // file is made where they lead and both links stay.
  const std::string first = std::string(folder) + "/first.s1p";
  ASSERT_EQ(symlink("second.s1p", first.c_str()), 0);
  ASSERT_EQ(symlink("made.s1p", (std::string(folder) + "/second.s1p").c_str()), 0);
  EXPECT_TRUE(WriteWholeFile(first, "sweep"));
  std::stringstream made;
  made << std::ifstream(std::string(folder) + "/made.s1p").rdbuf();
  EXPECT_EQ(made.str(), "sweep");
  EXPECT_TRUE(lstat(first.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
  std::filesystem::remove_all(folder);
}

// Two spellings of one file, there or not yet, are one file; two files are two.
TEST(OutputFile, SameFileHoweverItIsSpelt) {
  char made[] = "/tmp/vortelan-output-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string folder = made;
  std::filesystem::create_directory(folder + "/sub");
  std::ofstream(folder + "/there") << "x";
  std::ofstream(folder + "/other") << "x";
  std::filesystem::create_symlink(folder + "/there", folder + "/link");
  std::filesystem::create_hard_link(folder + "/there", folder + "/hard");
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {folder + "/there", folder + "/./there", true},
      {folder + "/there", folder + "/sub/../there", true},
      {folder + "/there", folder + "/link", true},
      {folder + "/there", folder + "/hard", true},
      {folder + "/new", folder + "/sub/../new", true},
      {folder + "/there", folder + "/other", false},
      {folder + "/new", folder + "/sub/new", false},
      {folder + "/new", folder + "/there", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " and " << c.b;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vortelan
