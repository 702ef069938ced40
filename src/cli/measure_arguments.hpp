#pragma once
// The words of `vortelan measure [DESIGN FREQ | --from F1 --to F2] [--points N]
// [--device PATH] [--csv] -o FILE`. Pure.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/requests.hpp"
#include "numeric/result.hpp"

namespace vortelan {

// The sweep the analyser's firmware takes: 50 kHz to 2.7 GHz; at least the 21 points the
// community firmware scans at the least, at most as many as a ham waits for.
inline constexpr std::uint32_t kLowestSweepHz = 50'000;
inline constexpr std::uint32_t kHighestSweepHz = 2'700'000'000;
inline constexpr int kFewestSweepPoints = 21;
inline constexpr int kMostSweepPoints = 10'001;

// A design's sweep: FREQ less and more this fraction.
inline constexpr double kDesignSweepSpan = 0.10;

struct SweepSpan {
  std::uint32_t start_hz = 0;
  std::uint32_t stop_hz = 0;
};

// FREQ less and more kDesignSweepSpan, in whole hertz, or the refusal when the analyser
// cannot sweep it.
Result<SweepSpan> DesignSweep(double freq_mhz);

// The words after `measure`.
cli::Request ReadMeasure(std::span<const std::string_view> words);

const std::string& MeasureUsage();

}  // namespace vortelan
