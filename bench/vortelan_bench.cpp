// `make bench`: idle cost, bytes to the terminal, key-to-echo latency, scripted
// throughput and start-up of vortelan, each beside a reference from the same run.

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.hpp"

namespace bench {
namespace {

// Keys to send and the text that shows the program has taken them. An empty send just waits, as
// for the first menu.
struct Step {
  std::string send;
  std::string wait_for;
};

// A way to one screen, in two forms: steps for a live session on a terminal, and frame_keys for a
// run fed from a file. The idle waits use the steps alone and leave frame_keys empty.
struct Scenario {
  std::string name;
  std::vector<Step> steps;  // the last step draws the screen whose bytes are counted
  std::string frame_keys;   // a key file whose frame `frame_index` is that screen
  int frame_index;
};

// The waits whose idle cost is measured.
const std::vector<Scenario>& IdleWaits() {
  // Each list of steps starts at the main menu and stops at the question to be measured, leaving
  // it unanswered so that the program sits waiting.
  static const std::vector<Scenario> kWaits = {
      {"main menu", {{"", "DESIRE:"}}, "", 0},
      {"frequency prompt", {{"", "DESIRE:"}, {"1", "MHZ.:"}}, "", 0},
      {"another-frequency question",
       {{"", "DESIRE:"}, {"1", "MHZ.:"}, {"14.2\r", "(Y OR N)?"}},
       "",
       0},
      {"quad rerun question",
       {{"", "DESIRE:"},
        {"6", "CONTINUE"},
        {"\r", "USE IN MHZ?"},
        {"14.2\r", "(Y/N)?"},
        {"n", "rerun the program"}},
       "",
       0},
  };
  return kWaits;
}

// The screens whose first drawing is counted in bytes, beside their visible characters.
const std::vector<Scenario>& Drawings() {
  // Both forms must lead to the same screen, or the bytes are compared with the characters of
  // another one. The key files go on to 9, the exit entry, so that the scripted run ends. The
  // adjacent literals of the dipole join to 1, 14.2, return, n and 9.
  static const std::vector<Scenario> kDrawings = {
      {"main menu", {{"", "DESIRE:"}}, "9", 0},
      {"dipole result",
       {{"", "DESIRE:"}, {"1", "MHZ.:"}, {"14.2\r", "(Y OR N)?"}},
       "1"
       "14.2\r"
       "n9",
       1},
      {"quad report",
       {{"", "DESIRE:"}, {"6", "CONTINUE"}, {"\r", "USE IN MHZ?"}, {"14.2\r", "(Y/N)?"}},
       "6\r14.2\rnn9",
       3},
  };
  return kDrawings;
}

std::string SelfPath() {
  char path[4096];
  // readlink adds no terminating zero, hence the byte kept free for it. On failure the path is
  // empty.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  return path;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Takes the nearest rank of a sorted copy, without interpolation; no values give 0.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Adding 0.5 rounds to the nearest index. For 500 values and p = 0.99 this is 494.01 + 0.5, so
  // index 494; for 20 values and p = 0.5 it is index 10, the upper of the two middle ones.
  size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

// Runs a shell command; its standard output.
std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // A command that could not be started looks the same to the caller as one without output.
  if (!pipe) return out;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

// The process number in the name keeps benchmarks running side by side apart. The same name used
// again overwrites the file, and the caller has to unlink it. The stream is closed before the
// return, so a program started next reads all the keys.
std::string WriteKeyFile(const std::string& name, const std::string& keys) {
  std::string path = "/tmp/vortelan-bench-" + std::to_string(getpid()) + "-" + name;
  std::ofstream(path, std::ios::binary) << keys;
  return path;
}

// The visible (non-blank) characters of one frame of a scripted run.
long VisibleCharacters(const std::string& binary, const Scenario& scenario) {
  std::string keys = WriteKeyFile("frame", scenario.frame_keys);
  std::string frames = Capture("'" + binary + "' < '" + keys + "' 2>/dev/null");
  unlink(keys.c_str());
  size_t start = 0;
  // Frames are divided by a form feed and a newline. Index 0 is the text before the first divider,
  // index 3 what follows the third; too few dividers give -1.
  for (int i = 0; i < scenario.frame_index; ++i) {
    start = frames.find("\f\n", start);
    if (start == std::string::npos) return -1;
    start += 2;
  }
  // For the last frame no divider follows and end is npos, which is why the loop also stops at the
  // size of the text.
  size_t end = frames.find("\f\n", start);
  long visible = 0;
  for (size_t i = start; i < end && i < frames.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(frames[i]);
    // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so a character stored
    // as E2 94 80 counts once.
    if (c != ' ' && c != '\n' && (c & 0xC0) != 0x80) ++visible;  // count code points
  }
  return visible;
}

// The value -1 stands for not measured. The checks in Run turn it into a missed target, as they
// ask for exactly 0 or for at least 0.
struct WaitFigures {
  double idle_percent = -1;
  double idle_bytes_per_second = -1;
  double wake_ups_per_second = -1;
  long first_drawing_bytes = -1;
};

// Walks a fresh session to the wanted screen, then leaves it alone for the given time. With 0
// seconds it stops after the drawing bytes. A step that times out returns what is known so far,
// which is nothing but -1.
WaitFigures MeasureWait(const std::string& binary, const Scenario& scenario, int seconds) {
  WaitFigures figures;
  PtySession session({binary});
  for (const Step& step : scenario.steps) {
    // Marking before the keys go out means that after the loop the buffer holds the output of the
    // last step alone.
    session.Mark();
    session.Send(step.send);
    if (!session.WaitFor(step.wait_for)) return figures;
    session.Settle(300);  // the rest of that drawing
  }
  figures.first_drawing_bytes = static_cast<long>(session.bytes_since_mark());
  if (seconds == 0) return figures;
  // A second mark, so that the idle bytes do not include the drawing.
  session.Mark();
  double cpu0 = session.CpuSeconds();
  long long wake0 = session.WakeUps();
  auto t0 = Clock::now();
  // Reading goes on during the idle time, both to count stray output and to keep the child from
  // blocking on a full terminal.
  session.Drain(seconds * 1000);
  double cpu1 = session.CpuSeconds();
  long long wake1 = session.WakeUps();
  double wall = Seconds(Clock::now() - t0);
  if (wake0 >= 0 && wake1 >= 0)
    figures.wake_ups_per_second = static_cast<double>(wake1 - wake0) / wall;
  // 0.05 s of processor time in 10 s is 0.5 %, which just misses the target of less than 0.5.
  figures.idle_percent = 100.0 * (cpu1 - cpu0) / wall;
  figures.idle_bytes_per_second = static_cast<double>(session.bytes_since_mark()) / wall;
  return figures;
}

// Key-to-echo times in microseconds: each digit written alone, timed until it comes back.
std::vector<double> EchoLatencies(const std::vector<std::string>& argv,
                                  const std::vector<Step>& steps, int keys) {
  std::vector<double> times;
  PtySession session(argv);
  for (const Step& step : steps) {
    session.Mark();
    session.Send(step.send);
    if (!session.WaitFor(step.wait_for)) return times;
  }
  // Late output of the prompt could contain a digit and be taken for an echo, so the session must
  // be quiet before the first key.
  session.Settle(200);
  for (int i = 0; i < keys; ++i) {
    if (i > 0 && i % 200 == 0) {
      session.Send("\x15");  // Ctrl-U empties the line before it reaches its limit
      session.Settle(50);
    }
    std::string digit(1, static_cast<char>('0' + i % 10));
    // The buffer has to be empty before the key is sent, as the same digit comes round again every
    // ten keys.
    session.Mark();
    auto t0 = Clock::now();
    session.Send(digit);
    // A key that does not come back within two seconds ends the series. The result is then shorter
    // than keys, which the caller checks.
    if (!session.WaitFor(digit, 2000)) break;
    times.push_back(Seconds(Clock::now() - t0) * 1e6);
  }
  return times;
}

// Runs the binary on a key file with frames to /dev/null; wall seconds.
double ScriptedRun(const std::string& binary, const std::string& keys) {
  std::string path = WriteKeyFile("keys", keys);
  std::fflush(nullptr);  // the child must not write this process's buffers again
  auto t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // freopen puts the key file and /dev/null on the standard streams, which the program started
    // by execl inherits.
    FILE* in = freopen(path.c_str(), "r", stdin);
    FILE* out = freopen("/dev/null", "w", stdout);
    FILE* err = freopen("/dev/null", "w", stderr);
    (void)in, (void)out, (void)err;
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  // The time runs until the child is reaped, so it covers the fork, the start of the program and
  // its whole run.
  waitpid(pid, &status, 0);
  double seconds = Seconds(Clock::now() - t0);
  unlink(path.c_str());
  return seconds;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The reference for the echo latency, run in a child of this same binary. Raw mode turns off the
// terminal's own echo and its line buffering, so a byte comes back because this loop wrote it, and
// at once. The loop ends when the terminal closes or fails.
int RawEcho() {
  termios raw{};
  tcgetattr(STDIN_FILENO, &raw);
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char c;
  while (read(STDIN_FILENO, &c, 1) == 1) {
    if (write(STDOUT_FILENO, &c, 1) != 1) break;
  }
  return 0;
}

std::string Pass(bool ok) { return ok ? "yes" : "NO"; }

// How long and how often each figure is measured: the full run, or a smoke run that
// only shows that every measurement works.
struct Sizes {
  int idle_seconds;
  int echo_keys;
  int dipole_rounds;
  int quad_rounds;
  int startups;
};
// The values follow the order of the fields: 10 idle seconds, 500 echo keys, 10000 dipole rounds,
// 2000 quad rounds and 20 start-ups.
constexpr Sizes kFull{10, 500, 10000, 2000, 20};
constexpr Sizes kSmoke{1, 20, 50, 10, 3};

// Takes the measurements in turn, printing a table line for each figure while the JSON text grows
// beside it, and writes the file at the end. Missed targets show as NO in the table and leave the
// return value at 0.
int Run(const std::string& binary, const std::string& busy_binary, const std::string& json_path,
        const Sizes& sizes) {
  std::string json = "{\n";
  std::printf("%-44s %14s %14s %8s\n", "figure", "vortelan", "reference", "target");

  // 1: idle cost at every wait, beside the same wait polling without sleeping.
  json += "  \"waits\": [\n";
  // The comma goes before every entry but the first, since JSON allows none after the last.
  bool first = true;
  for (const Scenario& wait : IdleWaits()) {
    // Both programs go through the same steps for the same time, so the two columns differ by how
    // they wait.
    WaitFigures ours = MeasureWait(binary, wait, sizes.idle_seconds);
    WaitFigures busy = MeasureWait(busy_binary, wait, sizes.idle_seconds);
    std::printf("%-44s %13.3f%% %13.3f%% %8s\n", ("idle CPU, " + wait.name).c_str(),
                ours.idle_percent, busy.idle_percent,
                Pass(ours.idle_percent >= 0 && ours.idle_percent < 0.5).c_str());
    std::printf("%-44s %14.1f %14s %8s\n", ("idle bytes/s, " + wait.name).c_str(),
                ours.idle_bytes_per_second, "0", Pass(ours.idle_bytes_per_second == 0).c_str());
    std::printf("%-44s %14.1f %14.1f %8s\n", ("idle wake-ups/s, " + wait.name).c_str(),
                ours.wake_ups_per_second, busy.wake_ups_per_second,
                Pass(ours.wake_ups_per_second == 0).c_str());
    char entry[512];
    std::snprintf(entry, sizeof entry,
                  "    {\"wait\": \"%s\", \"idle_cpu_percent\": %.4f, "
                  "\"busy_poll_cpu_percent\": %.4f, \"idle_bytes_per_second\": %.2f, "
                  "\"idle_wake_ups_per_second\": %.2f}",
                  wait.name.c_str(), ours.idle_percent, busy.idle_percent,
                  ours.idle_bytes_per_second, ours.wake_ups_per_second);
    json += (first ? "" : ",\n") + std::string(entry);
    first = false;
  }
  json += "\n  ],\n";

  // 2: bytes of a first drawing, beside the screen's visible (non-blank) characters.
  json += "  \"drawings\": [\n";
  first = true;
  for (const Scenario& drawing : Drawings()) {
    // No idle time is needed here, just the bytes of the last drawing.
    WaitFigures ours = MeasureWait(binary, drawing, 0);
    long visible = VisibleCharacters(binary, drawing);
    // A screen of 300 visible characters may cost up to 900 bytes. If the frame was not found,
    // visible is -1 and the limit -3, so the target counts as missed.
    std::printf(
        "%-44s %14ld %14ld %8s\n", ("first drawing bytes, " + drawing.name).c_str(),
        ours.first_drawing_bytes, visible,
        Pass(ours.first_drawing_bytes >= 0 && ours.first_drawing_bytes <= 3 * visible).c_str());
    char entry[256];
    std::snprintf(entry, sizeof entry,
                  "    {\"screen\": \"%s\", \"bytes\": %ld, \"visible_characters\": %ld}",
                  drawing.name.c_str(), ours.first_drawing_bytes, visible);
    json += (first ? "" : ",\n") + std::string(entry);
    first = false;
  }
  json += "\n  ],\n";

  // 3: key-to-echo latency at the frequency prompt, beside a raw echo program.
  const std::vector<Step> to_prompt = {{"", "DESIRE:"}, {"1", "MHZ.:"}};
  std::vector<double> ours = EchoLatencies({binary}, to_prompt, sizes.echo_keys);
  // The reference passes through the same kind of terminal and the same timing loop, so it shows
  // the share of the latency that does not come from the measured program. It has no steps, as it
  // echoes from the start.
  std::vector<double> floor = EchoLatencies({SelfPath(), "--echo"}, {}, sizes.echo_keys);
  double p50 = Percentile(ours, 0.5), p99 = Percentile(ours, 0.99);
  double r50 = Percentile(floor, 0.5), r99 = Percentile(floor, 0.99);
  std::printf("%-44s %12.0fus %12.0fus %8s\n", "key-to-echo p50", p50, r50, "");
  // A reference p99 of 40 us allows 80 us. The size is compared too, so that a series cut short by
  // a lost key cannot pass.
  std::printf("%-44s %12.0fus %12.0fus %8s\n", "key-to-echo p99", p99, r99,
              Pass(static_cast<int>(ours.size()) == sizes.echo_keys && p99 <= 2 * r99).c_str());
  char latency[256];
  std::snprintf(latency, sizeof latency,
                "  \"echo\": {\"keys\": %zu, \"p50_us\": %.1f, \"p99_us\": %.1f, "
                "\"reference_p50_us\": %.1f, \"reference_p99_us\": %.1f},\n",
                ours.size(), p50, p99, r50, r99);
  json += latency;

  // 5 first, as 4 is given in multiples of it: start-up of the exit entry alone.
  std::vector<double> exits, startups;
  for (int i = 0; i < sizes.startups; ++i) exits.push_back(ScriptedRun(binary, "9"));
  for (int i = 0; i < sizes.startups; ++i) {
    auto t0 = Clock::now();
    PtySession session({binary});
    // The time is taken when the menu text arrives; the session is ended afterwards by its
    // destructor and adds nothing to it. Attempts that time out are left out of the median.
    if (session.WaitFor("DESIRE:")) startups.push_back(Seconds(Clock::now() - t0) * 1e3);
  }
  // ScriptedRun returns seconds, so the median is turned into milliseconds here, while startups
  // already holds milliseconds.
  double exit_ms = Median(exits) * 1e3;

  // 4: scripted throughput.
  struct Throughput {
    const char* name;
    int rounds;
    std::string keys;
  };
  // One process plays all the rounds. After each dipole round but the last, y asks for another;
  // the last answers n, and 9 leaves the program. In the quad each frequency is followed by n to
  // its first question and then y to run again, or n at the end. Repeat makes one round fewer than
  // asked because the closing keys hold the last.
  const Throughput runs[] = {
      {"dipole", sizes.dipole_rounds,
       "1" + Repeat("14.2\ry", sizes.dipole_rounds - 1) + "14.2\rn9"},
      {"quad", sizes.quad_rounds, "6\r" + Repeat("14.2\rny", sizes.quad_rounds - 1) + "14.2\rnn9"},
  };
  json += "  \"scripted\": [\n";
  first = true;
  for (const Throughput& run : runs) {
    double seconds = ScriptedRun(binary, run.keys);
    // The start-up of the process is spread over the rounds: 2.5 s for 10000 rounds is 0.25 ms
    // each.
    double per_round_ms = seconds * 1e3 / run.rounds;
    std::printf("%-44s %10.0f r/s %11.3fms %8s\n",
                (std::string("scripted ") + run.name + " rounds, per round").c_str(),
                run.rounds / seconds, per_round_ms, "");
    // Dividing by the start-up time of the same machine gives a figure that depends less on its
    // speed: 0.25 ms a round against 2 ms is 0.125.
    std::printf("%-44s %13.4fx %12.3fms %8s\n",
                (std::string("  ") + run.name + " round / start-up of exit entry").c_str(),
                per_round_ms / exit_ms, exit_ms, "");
    char entry[256];
    std::snprintf(entry, sizeof entry,
                  "    {\"design\": \"%s\", \"rounds\": %d, \"seconds\": %.3f, "
                  "\"rounds_per_second\": %.1f, \"round_over_startup\": %.5f}",
                  run.name, run.rounds, seconds, run.rounds / seconds, per_round_ms / exit_ms);
    json += (first ? "" : ",\n") + std::string(entry);
    first = false;
  }
  json += "\n  ],\n";
  double startup_ms = Median(startups);
  std::string startup_name =
      "start-up to menu drawn (pty), median of " + std::to_string(sizes.startups);
  std::printf("%-44s %12.2fms %12.2fms %8s\n", startup_name.c_str(), startup_ms, exit_ms, "");
  char startup[160];
  std::snprintf(startup, sizeof startup,
                "  \"startup\": {\"menu_drawn_ms\": %.3f, \"exit_entry_scripted_ms\": %.3f}\n",
                startup_ms, exit_ms);
  json += startup;
  json += "}\n";
  std::ofstream(json_path) << json;
  std::printf("\nwritten: %s\n", json_path.c_str());
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // This must come before the count of arguments is checked, as the echo child is started with
  // this single one.
  if (args.size() == 1 && args[0] == "--echo") return bench::RawEcho();
  const bench::Sizes* sizes = &bench::kFull;
  // The option is recognised in first place only and then removed, so both kinds of run have the
  // same three arguments left.
  if (!args.empty() && args[0] == "--smoke") {
    sizes = &bench::kSmoke;
    args.erase(args.begin());
  }
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: %s [--smoke] VORTELAN BUSY_POLL_VORTELAN RESULTS_JSON\n", argv[0]);
    return 2;
  }
  return bench::Run(args[0], args[1], args[2], *sizes);
}
