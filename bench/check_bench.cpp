// `make bench`, the simulator check: the wall time of `vortelan check dipole FREQ` (its
// defaults) beside one nec2c run of the program's own deck, a 201-point 0.1 % sweep,
// in the same run on the same machine; and the resonance each finds.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "check/engine/nec_output.hpp"
#include "check/engine/sweep_analysis.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;

// Runs args (looked up on PATH), standard output into `out` (or nowhere); the seconds
// it took, or -1 when it did not exit with 0.
double Timed(const std::vector<std::string>& args, const std::string& out) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Digits(double v, int decimals) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("-1");
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The resonance of the full sweep, as the check finds it: the rising zero crossing of
// the reactance nearest FREQ, between the two sweep points around it.
double SweepResonance(const std::string& output, double freq) {
  vortelan::Result<vortelan::NecOutput> parse = vortelan::ParseNecOutput(output);
  if (!parse) return -1;
  std::vector<vortelan::rf::ImpedancePoint> sweep;
  for (std::size_t i = 0; i < parse->impedances.size(); ++i) {
    // The frequencies nec2c was given (it prints only five digits of them).
    const double mhz = freq * (900 + static_cast<double>(i)) / 1000;
    sweep.push_back({mhz, parse->impedances[i]});
  }
  auto lo = vortelan::RisingCrossingNear(sweep, freq);
  return lo ? vortelan::CrossingMhz(sweep, *lo) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: check_bench VORTELAN RESULTS_JSON [FREQ]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string freq_text = argc > 3 ? argv[3] : "14.2";
  double freq = 0;
  std::from_chars(freq_text.data(), freq_text.data() + freq_text.size(), freq);
  char folder[] = "/tmp/vortelan-check-bench.XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string dir = folder;
  const std::string deck = dir + "/dipole.nec", reference_out = dir + "/dipole.out",
                    report = dir + "/check.json";

  bool ok = Timed({program, "deck", "dipole", freq_text, "-o", deck}, "") >= 0;
  std::vector<double> reference, check;
  // Alternated, so that a change in the machine's load falls on both alike.
  for (int round = 0; ok && round < kRounds; ++round) {
    const double r = Timed({"nec2c", "-i" + deck, "-o" + reference_out}, "");
    const double c = Timed({program, "check", "dipole", freq_text, "--json"}, report);
    ok = r >= 0 && c >= 0;
    reference.push_back(r);
    check.push_back(c);
  }
  double reference_mhz = -1, check_mhz = -1;
  if (ok) {
    reference_mhz = SweepResonance(Read(reference_out), freq);
    nlohmann::json json = nlohmann::json::parse(Read(report), nullptr, false);
    if (json.is_object() && json["resonance_mhz"].is_number())
      check_mhz = json["resonance_mhz"].get<double>();
  }
  for (const std::string& file : {deck, reference_out, report}) unlink(file.c_str());
  rmdir(dir.c_str());

  cpu_set_t set;
  const int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  const double check_s = ok ? Median(check) : -1, reference_s = ok ? Median(reference) : -1;
  const double ratio = ok && reference_s > 0 ? check_s / reference_s : -1;
  const double apart =
      reference_mhz > 0 && check_mhz > 0 ? std::abs(check_mhz / reference_mhz - 1) * 100 : -1;
  std::printf("check dipole %s, median of %d:                  %8s s\n", freq_text.c_str(), kRounds,
              Digits(check_s, 3).c_str());
  std::printf("nec2c on its deck, 201 frequencies:               %8s s\n",
              Digits(reference_s, 3).c_str());
  // On the cores of a small board (taskset -c 0,1) the check's runs queue for two.
  const double target = cores <= 2 ? 0.08 : 0.03;
  std::printf("ratio (target at most %s):                      %8s   on %d cores: %s\n",
              Digits(target, 2).c_str(), Digits(ratio, 3).c_str(), cores,
              ratio >= 0 && ratio <= target ? "yes" : "no");
  std::printf("resonance: check %s MHz, full sweep %s MHz, %s %% apart (target 0.02)\n",
              Digits(check_mhz, 5).c_str(), Digits(reference_mhz, 5).c_str(),
              Digits(apart, 4).c_str());
  std::ofstream(argv[2]) << "{\n  \"frequency_mhz\": " << freq_text
                         << ",\n  \"check_s\": " << Digits(check_s, 4)
                         << ",\n  \"nec2c_full_sweep_s\": " << Digits(reference_s, 4)
                         << ",\n  \"ratio\": " << Digits(ratio, 4)
                         << ",\n  \"check_resonance_mhz\": " << Digits(check_mhz, 6)
                         << ",\n  \"sweep_resonance_mhz\": " << Digits(reference_mhz, 6)
                         << ",\n  \"resonance_apart_percent\": " << Digits(apart, 5)
                         << ",\n  \"cores\": " << cores << "\n}\n";
  return ok ? 0 : 1;
}
