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

TEST(Usage, NoArgumentsOrAnEndOfOptionsRunsTheProgram) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
    CommandLine command = Parse(args);
    EXPECT_EQ(command.action, Action::kRun) << args.size();
    EXPECT_EQ(command.out, "");
    EXPECT_EQ(command.err, "");
  }
}

TEST(Usage, HelpAndVersionAnswerOnStandardOutput) {
  for (const char* help : {"--help", "-h"}) {
    CommandLine command = Parse({help});
    EXPECT_EQ(command.action, Action::kAnswer) << help;
    EXPECT_EQ(command.status, 0) << help;
    EXPECT_EQ(FirstLine(command.out), "Usage: vortelan [--help | --version]\n") << help;
    EXPECT_NE(command.out.find("vortelan(1)"), std::string::npos) << help;
    EXPECT_EQ(command.err, "") << help;
  }
  CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.action, Action::kAnswer);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("vortelan ") + VORTELAN_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

// Every rejected command line: one line naming the fault, one saying where to read
// more, both on standard error, status 2, and the program does not run.
TEST(Usage, AnythingElseIsAUsageErrorOfTwoLines) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "vortelan: unknown option '--frobnicate'\n"},
      {{"14.2"}, "vortelan: unexpected argument '14.2'\n"},
      {{"-V"}, "vortelan: unknown option '-V'\n"},
      {{"--HELP"}, "vortelan: unknown option '--HELP'\n"},
      {{"--help=yes"}, "vortelan: unknown option '--help=yes'\n"},
      {{"-"}, "vortelan: unexpected argument '-'\n"},
      {{""}, "vortelan: unexpected argument ''\n"},
      {{"--help", "1"}, "vortelan: unexpected argument '1'\n"},
      {{"--version", "--help"}, "vortelan: unexpected argument '--help'\n"},
      // After "--" every word is an argument, even one that looks like an option.
      {{"--", "--help"}, "vortelan: unexpected argument '--help'\n"},
      {{"--", "--"}, "vortelan: unexpected argument '--'\n"},
      {{"--bogus", "--"}, "vortelan: unknown option '--bogus'\n"},
      {{"\x1b]2;x\x07"}, "vortelan: unexpected argument '\\x1B]2;x\\x07'\n"},
  };
  for (const Case& c : cases) {
    CommandLine command = Parse(c.args);
    const std::string label = c.args[0];
    EXPECT_EQ(command.action, Action::kAnswer) << label;
    EXPECT_EQ(command.status, kUsageErrorStatus) << label;
    EXPECT_EQ(command.out, "") << label;
    EXPECT_EQ(command.err, c.message + "Try 'vortelan --help' for more information.\n") << label;
  }
}

}  // namespace
}  // namespace vortelan
