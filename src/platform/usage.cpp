/*
 * Turns the arguments into a result that holds either permission to run or the text and status to
 * finish with; it prints nothing itself.
 */
#include "platform/usage.hpp"

#include <string_view>

namespace vortelan {

namespace {

constexpr std::string_view kUsage =
    "Usage: vortelan [--help | --version]\n"
    "Wire antenna dimension calculator for the radio amateur.\n"
    "Run without arguments for the full-screen program; with standard output\n"
    "redirected it reads keys from standard input and writes plain-text frames.\n"
    "See vortelan(1).\n";

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  if (argc <= 1) return result;
  result.run = false;
  std::string_view arg = argv[1];
  if (argc == 2 && (arg == "--help" || arg == "-h")) {
    result.out = kUsage;
  } else if (argc == 2 && arg == "--version") {
    result.out = std::string("vortelan ") + VORTELAN_VERSION + "\n";
  } else {
    // Extra arguments land here even when the first is valid: `--help x` reports '--help' as
    // unexpected, with status 2.
    result.status = 2;
    result.err = "vortelan: unexpected argument '" + std::string(arg) + "'\n";
    result.err += kUsage;
  }
  return result;
}

}  // namespace vortelan
