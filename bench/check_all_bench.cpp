// `make bench`, the check of all designs: the wall time of `vortelan check all FREQ` beside the
// sum of the eight single checks run one after the other, in the same run on the same machine.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare environ, which hands this process's environment on to
// the programs it starts.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program's exit status, -1 when it could not be started or ended on a signal; `cpu_s`
// gains the processor time of the program and of its nec2c runs.
int RunQuietly(const std::vector<std::string>& args, double& cpu_s) {
  // The pointers lead into the strings of args, which must stay unchanged until the spawn has
  // returned. The null pointer at the end marks the end of the list for posix_spawn.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens take place in the child, so this process keeps its own standard output for the
  // figures and its standard error for messages.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn takes argv[0] as a path and does not search PATH. It returns the error number
  // itself, so errno is not consulted here.
  int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  rusage usage{};
  // wait4 also fills in the resource usage of the child, together with that of the descendants the
  // child has waited for. A wait broken off by a signal is taken up again.
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return -1;
  }
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  // Added, not assigned, so one variable can collect several runs: 2.5 s user and 0.5 s system
  // time raise it by 3.0.
  cpu_s += seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times one run from before the spawn until the child is reaped. A failure clears ok and nothing
// here sets it again, so one flag can serve a series of runs; the seconds of a failed run are
// still returned. args needs at least three elements, since the message prints the first three.
double TimedRun(const std::vector<std::string>& args, bool& ok, double& cpu_s) {
  Clock::time_point start = Clock::now();
  int status = RunQuietly(args, cpu_s);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (status != 0) {
    std::fprintf(stderr, "check_all_bench: %s %s %s exited with %d\n", args[0].c_str(),
                 args[1].c_str(), args[2].c_str(), status);
    ok = false;
  }
  return seconds;
}

// The one-minute load average: on a shared machine, how busy the cores were anyway.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string first;
  file >> first;
  // The value stays text because it goes unquoted into the JSON, where -1 is a valid number too.
  return first.empty() ? "-1" : first;
}

// std::to_chars ignores the locale, so the decimal point is a point in the JSON as well.
// Digits(0.4567, 2) gives "0.46"; a value too long for the buffer gives "-1".
std::string Digits(double v, int decimals) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("-1");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: check_all_bench VORTELAN RESULTS_JSON [FREQ]\n");
    return 2;
  }
  std::string program = argv[1];
  // The frequency is kept as typed: it is passed on to the program and written unquoted into the
  // JSON.
  std::string freq = argc > 3 ? argv[3] : "14.2";
  // In each entry the design name comes first and its options follow; the loop below puts the
  // frequency between them.
  const std::vector<std::vector<std::string>> singles = {{"dipole"},
                                                         {"yagi"},
                                                         {"vee"},
                                                         {"loop", "--shape", "square"},
                                                         {"loop", "--shape", "triangle"},
                                                         {"vertical"},
                                                         {"quad"},
                                                         {"delta"}};

  bool ok = true;
  std::string load_before = LoadAverage();
  double one_by_one = 0;
  double one_by_one_cpu = 0;
  double all_cpu = 0;
  for (const std::vector<std::string>& design : singles) {
    std::vector<std::string> args = {program, "check", design[0], freq};
    // {"loop", "--shape", "square"} at 14.2 becomes: check loop 14.2 --shape square.
    args.insert(args.end(), design.begin() + 1, design.end());
    one_by_one += TimedRun(args, ok, one_by_one_cpu);
  }
  double all = TimedRun({program, "check", "all", freq}, ok, all_cpu);
  // The cores this process may run on, as the program counts them.
  cpu_set_t set;
  // When the affinity cannot be read, one core is assumed.
  int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  // 6 s for the joint check against 15 s for the single ones gives 0.4, within the target of 0.5.
  double ratio = one_by_one > 0 ? all / one_by_one : -1;
  std::string load_after = LoadAverage();

  std::printf("check all %s:                                %8s s  (%s s of processor time)\n",
              freq.c_str(), Digits(all, 2).c_str(), Digits(all_cpu, 1).c_str());
  std::printf("the eight single checks one after the other:   %8s s  (%s s of processor time)\n",
              Digits(one_by_one, 2).c_str(), Digits(one_by_one_cpu, 1).c_str());
  std::printf("ratio (target at most 0.5 on 4 or more cores): %8s   on %d cores\n",
              Digits(ratio, 3).c_str(), cores);
  std::printf("load average before and after:                %s, %s\n", load_before.c_str(),
              load_after.c_str());
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // main returns.
  std::ofstream(argv[2]) << "{\n  \"frequency_mhz\": " << freq
                         << ",\n  \"check_all_s\": " << Digits(all, 3)
                         << ",\n  \"single_checks_s\": " << Digits(one_by_one, 3)
                         << ",\n  \"check_all_cpu_s\": " << Digits(all_cpu, 3)
                         << ",\n  \"single_checks_cpu_s\": " << Digits(one_by_one_cpu, 3)
                         << ",\n  \"ratio\": " << Digits(ratio, 4) << ",\n  \"cores\": " << cores
                         << ",\n  \"load_average\": [" << load_before << ", " << load_after << "]"
                         << ",\n  \"all_succeeded\": " << (ok ? "true" : "false") << "\n}\n";
  // The exit status tells whether the runs succeeded, not whether the ratio met its target.
  return ok ? 0 : 1;
}
