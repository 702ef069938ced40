#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortelan {
namespace {

CommandLine Parse(std::vector<std::string> args) {
  std::vector<const char*> argv = {"vortelan"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

TEST(Usage, NoArgumentsRunsTheProgram) {
  CommandLine command = Parse({});
  EXPECT_TRUE(command.run);
  EXPECT_EQ(command.out, "");
  EXPECT_EQ(command.err, "");
}

TEST(Usage, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* help : {"--help", "-h"}) {
    CommandLine command = Parse({help});
    EXPECT_FALSE(command.run) << help;
    EXPECT_EQ(command.status, 0) << help;
    EXPECT_EQ(FirstLine(command.out), "Usage: vortelan [--help | --version]\n") << help;
    EXPECT_NE(command.out.find("vortelan(1)"), std::string::npos) << help;
    EXPECT_EQ(command.err, "") << help;
  }
  CommandLine version = Parse({"--version"});
  EXPECT_FALSE(version.run);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("vortelan ") + VORTELAN_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

// Every rejected command line: one line naming the fault, then the usage, all on
// standard error, status 2, and the program does not run.
TEST(Usage, AnythingElseIsAUsageError) {
  const std::string usage = Parse({"--help"}).out;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"14.2"}, "vortelan: unexpected argument '14.2'\n"},
      {{"--verbose"}, "vortelan: unknown option '--verbose'\n"},
      {{"-V"}, "vortelan: unknown option '-V'\n"},
      {{"--HELP"}, "vortelan: unknown option '--HELP'\n"},
      {{"--help=yes"}, "vortelan: unknown option '--help=yes'\n"},
      {{"-"}, "vortelan: unexpected argument '-'\n"},
      {{""}, "vortelan: unexpected argument ''\n"},
      {{"--help", "1"}, "vortelan: unexpected argument '1'\n"},
      {{"--version", "--help"}, "vortelan: unexpected argument '--help'\n"},
      {{"\x1b]2;x\x07"}, "vortelan: unexpected argument '\\x1B]2;x\\x07'\n"},
  };
  for (const Case& c : cases) {
    CommandLine command = Parse(c.args);
    const std::string label = c.args[0];
    EXPECT_FALSE(command.run) << label;
    EXPECT_EQ(command.status, kUsageErrorStatus) << label;
    EXPECT_EQ(command.out, "") << label;
    EXPECT_EQ(command.err, c.message + usage) << label;
  }
}

}  // namespace
}  // namespace vortelan
