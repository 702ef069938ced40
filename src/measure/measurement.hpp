#pragma once
// A measurement of an antenna's feed point: its frequencies with the impedance there
// (an analyser's S11 turned into ohms), or only the SWR, and where it came from.

#include <string>
#include <vector>

#include "rf/impedance_point.hpp"

namespace vortelan {

// The frequency and impedance (unused in an SWR-only measurement), and what the file or
// the analyser gave besides.
struct MeasuredPoint : rf::ImpedancePoint {
  double swr = 0;         // an SWR-only measurement's own; else 0
  double reflection = 0;  // |S11| as the analyser gave it; 0 where not given
};

struct Measurement {
  std::string source;                 // the file's name, or the device it was taken from
  bool has_impedance = true;          // false: SWR only, no reactance
  std::vector<MeasuredPoint> points;  // frequency strictly increasing
};

// The fewest points the resonance is found from.
inline constexpr std::size_t kFewestMeasuredPoints = 5;

}  // namespace vortelan
