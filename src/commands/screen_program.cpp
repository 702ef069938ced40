#include "commands/screen_program.hpp"

#include <unistd.h>

#include <clocale>
#include <memory>
#include <string>

#include "commands/output.hpp"
#include "platform/lpt_device.hpp"
#include "program/program.hpp"
#include "sys/full_write.hpp"
#include "sys/signals.hpp"

namespace vortelan::commands {

int RunScreenProgram(WaitStrategy wait) {
  // Only the character set: numbers are written and read the same in every locale.
  std::setlocale(LC_CTYPE, "");
  InstallSignalHandlers();
  std::string error;
  std::unique_ptr<Terminal> terminal = MakeTerminal(error, wait);
  if (!terminal) {
    Say(error);
    return kFailureStatus;
  }
  std::unique_ptr<PrinterDevice> printer = MakeLpt1Device();
  RunResult result = RunProgram(*terminal, printer.get());
  terminal.reset();
  // The program's own report (a fatal error's), already in the words it shows.
  WriteFully(STDERR_FILENO, result.diagnostics);
  return result.status;
}

}  // namespace vortelan::commands
