#include "sys/output_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace vortelan {
namespace {

TEST(OutputFile, WritesTheWholeTextOverWhatWasThere) {
  char folder[] = "/tmp/vortelan-output-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string path = std::string(folder) + "/plot.svg";
  std::ofstream(path) << "an older and much longer picture than the new one";
  std::string text(200000, 'x');  // more than one pipe or page at a time
  text += "end";
  EXPECT_EQ(WriteWholeFile(path, text), "");
  std::stringstream back;
  back << std::ifstream(path).rdbuf();
  EXPECT_EQ(back.str(), text);
  unlink(path.c_str());
  rmdir(folder);
}

TEST(OutputFile, EveryFailureIsAMessageNamingThePath) {
  EXPECT_EQ(WriteWholeFile("/dev/full", "data"), "cannot write /dev/full: No space left on device");
  EXPECT_EQ(WriteWholeFile("/", "data"), "cannot write /: Is a directory");
  EXPECT_EQ(WriteWholeFile("/nonexistent/folder/x.csv", "data"),
            "cannot write /nonexistent/folder/x.csv: No such file or directory");
}

}  // namespace
}  // namespace vortelan
