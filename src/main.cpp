// VORTELAN: chooses the terminal, runs the program, and turns its end into a status.

#include <malloc.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <new>

#include "cli/check_command.hpp"
#include "cli/command_line.hpp"
#include "cli/measure_command.hpp"
#include "cli/optimise_command.hpp"
#include "cli/trim_nanovna.hpp"
#include "platform/crash_restore.hpp"
#include "platform/lpt_device.hpp"
#include "platform/terminal_factory.hpp"
#include "program/program.hpp"
#include "sys/signals.hpp"
#include "sys/standard_streams.hpp"

namespace {

// The benchmark's reference build (vortelan_busy_poll) polls for keys without sleeping.
#ifdef VORTELAN_BUSY_POLL
constexpr vortelan::WaitStrategy kWait = vortelan::WaitStrategy::kBusyPoll;
#else
constexpr vortelan::WaitStrategy kWait = vortelan::WaitStrategy::kSleep;
#endif

int Run(int argc, char** argv) {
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
  // Only the interactive program and a trim's watch read standard input; the other
  // commands run without it.
  const bool reads_input =
      command.action == Action::kRun || (command.action == Action::kCheck && command.check.watch);
  if (std::string closed = ClosedStandardStream(reads_input); !closed.empty()) {
    std::fprintf(stderr, "vortelan: %s\n", closed.c_str());
    return 1;
  }
  if (command.action == Action::kCheck && command.check.nanovna)
    return RunTrimFromNanoVna(command.check);
  if (command.action == Action::kCheck) return RunCheckCommand(command.check);
  if (command.action == Action::kMeasure) return RunMeasureCommand(command.measure);
  if (command.action == Action::kOptimise) return RunOptimiseCommand(command.optimise);
  // Only the character set: numbers are written and read the same in every locale.
  std::setlocale(LC_CTYPE, "");
  InstallSignalHandlers();
  std::string error;
  std::unique_ptr<Terminal> terminal = MakeTerminal(error, kWait);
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

}  // namespace

int main(int argc, char** argv) {
  // Each thread (the check's workers) would get a malloc arena of its own, 64 MiB of
  // address space apiece: 1.4 GB for one check, the first thing to run out under
  // ulimit -v. Threads that mostly wait for nec2c share one without cost.
  mallopt(M_ARENA_MAX, 1);
  vortelan::InstallCrashHandlers();
  // The last catch: whatever escaped gave the terminal back on its way out (the
  // terminal's owner is gone), so the report lands on the shell's screen.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Said without asking for memory: there is none (ulimit -v).
    std::fputs("vortelan: out of memory\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vortelan: internal error: %s\n", error.what());
  } catch (...) {
    std::fputs("vortelan: internal error: an unknown exception\n", stderr);
  }
  return 1;
}
