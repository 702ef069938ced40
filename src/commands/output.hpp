#pragma once
// The one way out of every verb: its diagnostics ("vortelan: ..." on standard error,
// whatever they echo made safe to show), its exit statuses, and the texts it delivers
// whole to standard output or to a file.

#include <csignal>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "check/engine/check_report.hpp"
#include "sys/signals.hpp"

namespace vortelan::commands {

// A failure said; a usage error is kUsageRefusal (check/engine/check_report.hpp).
inline constexpr int kFailureStatus = 1;

// The status of a program that signal `signal` ended: 128 + its number.
int SignalStatus(int signal);

// A failure already said (or a signal's, which says nothing): only its status is left.
Failure Said(int status);

// "vortelan: MESSAGE" on standard error, any control byte in it but a line end escaped.
void Say(std::string_view message);

// The usage error said with the pointer to --help; returns kUsageRefusal.
int SayUsageError(std::string_view message);

// Runs a verb that writes its report to its status: SIGPIPE ignored, so that a reader
// that has gone is EPIPE (which Deliver takes quietly), and a signal caught while a write
// waits (standard output full) ends it with the signal's status.
template <typename Verb>
int RunWriting(const Verb& verb) {
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return verb();
  } catch (const SignalEnd& end) {
    return SignalStatus(end.signal);
  }
}

// Says the failure (a usage refusal as SayUsageError does) and returns its status; a
// signal's status says nothing.
int Refuse(const CheckFailure& failure);

// Standard output, or the file, written whole; a write that fails is said and is
// kFailureStatus. A reader that stopped reading (`| head`) ends it quietly, as a filter.
int Deliver(const std::string& text, const std::string& path);

// A file that a verb reads or writes: how the refusal names it ("--svg"), and its path
// (empty: not given; "-": a standard stream).
struct NamedFile {
  std::string_view what;
  const std::string& path;
};

// Two of the files naming one, however spelt (./x, a link, a hard link): the usage error
// said and its status, else 0. One file written twice would keep only the second, and a
// measurement written over is lost.
int RefuseOneFileTwice(std::initializer_list<NamedFile> files);

// The locale's character set is UTF-8 (the ohm and degree signs, the blocks).
bool Utf8Locale();

// A JSON report as printed: indented, a newline at its end, any text in it that is not
// UTF-8 (a TMPDIR, a nec2c message) with its bad bytes replaced, and DEL and the C1
// controls escaped as JSON escapes the C0 ones, so that none reaches a terminal.
std::string JsonText(const nlohmann::ordered_json& json);

}  // namespace vortelan::commands
