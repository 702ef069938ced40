#include "cli/command_output.hpp"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "check/engine/nec2c_process.hpp"
#include "check/engine/nec2c_runner.hpp"
#include "cli/command_line.hpp"
#include "numeric/printable_text.hpp"
#include "sys/full_write.hpp"
#include "sys/output_file.hpp"

namespace vortelan {

void Complain(const std::string& message) {
  WriteFully(STDERR_FILENO, "vortelan: " + Printable(message) + "\n");
}

int Refuse(const CheckFailure& failure) {
  if (failure.status > 128) return failure.status;  // a signal: nothing to add
  // What it echoes (a path, nec2c's words) must not reach the terminal as control codes.
  std::string text = "vortelan: " + Printable(failure.message) + "\n";
  if (failure.status == kUsageRefusal) text += "Try 'vortelan --help' for more information.\n";
  WriteFully(STDERR_FILENO, text);
  return failure.status;
}

int Deliver(const std::string& text, const std::string& path) {
  if (path.empty()) {
    if (int error = WriteFully(STDOUT_FILENO, text)) {
      // A reader that stopped reading (`| head`) ends the program quietly, as a filter.
      if (error != EPIPE) Complain(std::string("standard output: ") + std::strerror(error));
      return 1;
    }
    return 0;
  }
  std::string error = WriteWholeFile(path, text);
  if (error.empty()) return 0;
  Complain(error);
  return 1;
}

bool Utf8Locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

std::string Nec2cProgram(const std::string& option) {
  if (!option.empty()) return option;
  const char* from_environment = std::getenv("VORTELAN_NEC2C");
  return from_environment && *from_environment ? from_environment : "nec2c";
}

// A path names what is wrong with it: missing, a folder, or a file one may not run.
void NameMissingProgram(CheckFailure& failure, const std::string& program) {
  if (failure.message != kNoNec2cMessage || program.find('/') == std::string::npos) return;
  struct stat status {};
  if (stat(program.c_str(), &status) != 0) {
    failure.message += ": there is no program " + Printable(program);
  } else if (S_ISDIR(status.st_mode)) {
    failure.message += ": " + Printable(program) + " is a folder";
  } else if (access(program.c_str(), X_OK) != 0) {
    failure.message += ": " + Printable(program) + " is not executable";
  }
}

Result<int> SlotCount() { return RunsThatFit(CoreCount()); }

std::string JsonText(const nlohmann::ordered_json& json) {
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace vortelan
