#include "command_line.hpp"

#include <cstdio>
#include <string_view>

namespace vortelan {

namespace {

constexpr std::string_view kUsage =
    "Usage: vortelan [--help | --version]\n"
    "Compute the dimensions of amateur-radio wire antennas: half-wave dipole,\n"
    "three-element Yagi, inverted vee, full-wave loop, vertical, two-element quad\n"
    "and delta loop, in feet and inches, on a full-screen 80x25 terminal.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the name and version and exit\n"
    "\n"
    "Without arguments the program runs full screen. With standard output\n"
    "redirected it reads keys from standard input, one byte a key, and writes\n"
    "each screen as a plain-text frame. VORTELAN_LPT1 names the printer for the\n"
    "quad's hard copy (default /dev/lp0). See vortelan(1).\n";

// An argument echoed in a message must not smuggle control sequences to the terminal.
std::string Printable(std::string_view arg) {
  std::string shown;
  for (unsigned char c : arg) {
    if (c < 0x20 || c == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      shown += escape;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

CommandLine UsageError(const std::string& message) {
  CommandLine result;
  result.run = false;
  result.status = kUsageErrorStatus;
  result.err = "vortelan: " + message + "\n";
  result.err += kUsage;
  return result;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  if (argc <= 1) return result;
  std::string_view arg = argv[1];
  bool help = arg == "--help" || arg == "-h";
  bool version = arg == "--version";
  if (!help && !version) {
    if (arg.size() > 1 && arg[0] == '-')
      return UsageError("unknown option '" + Printable(arg) + "'");
    return UsageError("unexpected argument '" + Printable(arg) + "'");
  }
  if (argc > 2) return UsageError("unexpected argument '" + Printable(argv[2]) + "'");
  result.run = false;
  if (help) {
    result.out = kUsage;
  } else {
    result.out = std::string("vortelan ") + VORTELAN_VERSION + "\n";
  }
  return result;
}

}  // namespace vortelan
