#include "commands/output.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "numeric/printable_text.hpp"
#include "sys/full_write.hpp"
#include "sys/output_file.hpp"

namespace vortelan::commands {

int SignalStatus(int signal) { return 128 + signal; }

Failure Said(int status) { return {.message = "", .status = status}; }

namespace {

// The message's lines each made safe: a line end is the one control a message may hold
// (the analyser's choice lists the ports it saw, one a line).
std::string SafeLines(std::string_view message) {
  std::string lines;
  while (true) {
    const std::size_t end = message.find('\n');
    lines += Printable(message.substr(0, end)) + "\n";
    if (end == std::string_view::npos) return lines;
    message.remove_prefix(end + 1);
  }
}

// The one writer of the verbs' diagnostics: the message made safe, and `after` (ours).
void WriteDiagnostic(std::string_view message, std::string_view after) {
  WriteFully(STDERR_FILENO, "vortelan: " + SafeLines(message) + std::string(after));
}

}  // namespace

void Say(std::string_view message) { WriteDiagnostic(message, ""); }

int SayUsageError(std::string_view message) {
  WriteDiagnostic(message, "Try 'vortelan --help' for more information.\n");
  return kUsageRefusal;
}

int Refuse(const CheckFailure& failure) {
  if (failure.status > 128) return failure.status;  // a signal: nothing to add
  if (failure.status == kUsageRefusal) return SayUsageError(failure.message);
  Say(failure.message);
  return failure.status;
}

int Deliver(const std::string& text, const std::string& path) {
  if (path.empty()) {
    if (Status written = WriteFully(STDOUT_FILENO, text); !written) {
      if (written.failure().error != EPIPE) Say("standard output: " + written.error());
      return kFailureStatus;
    }
    return 0;
  }
  if (Status written = WriteWholeFile(path, text); !written) {
    Say(written.error());
    return kFailureStatus;
  }
  return 0;
}

int RefuseOneFileTwice(std::initializer_list<NamedFile> files) {
  auto unnamed = [](const NamedFile& file) { return file.path.empty() || file.path == "-"; };
  for (auto first = files.begin(); first != files.end(); ++first) {
    if (unnamed(*first)) continue;
    for (auto second = first + 1; second != files.end(); ++second) {
      if (unnamed(*second) || !SameFile(first->path, second->path)) continue;
      return SayUsageError(std::string(first->what) + " '" + first->path + "' and " +
                           std::string(second->what) + " '" + second->path +
                           "' name the same file");
    }
  }
  return 0;
}

bool Utf8Locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

std::string JsonText(const nlohmann::ordered_json& json) {
  const std::string dumped =
      json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // The dump is valid UTF-8: a 0xC2 byte always leads a character.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(dumped.size());
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    unsigned code = static_cast<unsigned char>(dumped[i]);
    const bool c1 =
        code == 0xC2 && i + 1 < dumped.size() && static_cast<unsigned char>(dumped[i + 1]) <= 0x9F;
    if (c1) code = static_cast<unsigned char>(dumped[++i]);
    if (c1 || code == 0x7F) {
      text += "\\u00";
      text += kHex[code >> 4];
      text += kHex[code & 15];
    } else {
      text += dumped[i];
    }
  }
  return text;
}

}  // namespace vortelan::commands
