#pragma once
// The words of `vortelan measure [DESIGN FREQ | --from F1 --to F2] [--points N]
// [--device PATH] [--csv] -o FILE`. Pure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vortelan {

struct MeasureCommand {
  std::uint32_t start_hz = 0;
  std::uint32_t stop_hz = 0;
  int points = 101;
  std::optional<std::string> device;  // --device; else VORTELAN_NANOVNA, else /sys
  std::string output_path;            // -o
  bool csv = false;                   // --csv: frequency, R, X instead of Touchstone
};

struct MeasureArguments {
  MeasureCommand command;
  bool help = false;
  std::string error;  // a usage error, without "vortelan: "
};

// The sweep the analyser's firmware takes: 50 kHz to 2.7 GHz; at least the 21 points the
// community firmware scans at the least, at most as many as a ham waits for.
inline constexpr std::uint32_t kLowestSweepHz = 50'000;
inline constexpr std::uint32_t kHighestSweepHz = 2'700'000'000;
inline constexpr int kFewestSweepPoints = 21;
inline constexpr int kMostSweepPoints = 10'001;

// A design's sweep: FREQ less and more this fraction.
inline constexpr double kDesignSweepSpan = 0.10;

// FREQ less and more kDesignSweepSpan, in whole hertz; the refusal when the analyser
// cannot sweep it, or "".
std::string DesignSweep(double freq_mhz, std::uint32_t& start_hz, std::uint32_t& stop_hz);

MeasureArguments ParseMeasureArguments(std::span<const std::string_view> words);

const std::string& MeasureUsage();

}  // namespace vortelan
