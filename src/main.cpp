// VORTELAN: chooses the terminal, runs the program, and turns its end into a status.

#include <clocale>
#include <cstdio>

#include "check_command.hpp"
#include "command_line.hpp"
#include "platform/lpt_device.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_factory.hpp"
#include "program/program.hpp"

int main(int argc, char** argv) {
  using namespace vortelan;
  CommandLine command = ParseCommandLine(argc, argv);
  if (command.action == Action::kAnswer) {
    std::fputs(command.out.c_str(), stdout);
    std::fputs(command.err.c_str(), stderr);
    // A help or version text that never arrived (a full disk, a closed pipe) is no success.
    if (std::fflush(stdout) != 0) {
      std::perror("vortelan: standard output");
      return 1;
    }
    return command.status;
  }
  if (command.action == Action::kCheck) return RunCheckCommand(command.check);
  std::setlocale(LC_ALL, "");
  InstallSignalHandlers();
  std::string error;
  std::unique_ptr<Terminal> terminal = MakeTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "vortelan: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<PrinterDevice> printer = MakeLpt1Device();
  RunResult result = RunProgram(*terminal, printer.get());
  terminal.reset();
  std::fputs(result.diagnostics.c_str(), stderr);
  return result.status;
}
