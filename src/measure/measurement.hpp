#pragma once
// A measurement of an antenna's feed point: its frequencies with the impedance there
// (an analyser's S11 turned into ohms), or only the SWR, and where it came from.

#include <complex>
#include <string>
#include <vector>

namespace vortelan {

struct MeasuredPoint {
  double mhz = 0;
  std::complex<double> z_ohm = {};  // unused in an SWR-only measurement
  double swr = 0;                   // an SWR-only measurement's own; else 0
  double reflection = 0;            // |S11| as the analyser gave it; 0 where not given
};

struct Measurement {
  std::string source;                 // the file's name, or the device it was taken from
  bool has_impedance = true;          // false: SWR only, no reactance
  std::vector<MeasuredPoint> points;  // frequency strictly increasing
};

// The fewest points the resonance is found from.
inline constexpr std::size_t kFewestMeasuredPoints = 5;

}  // namespace vortelan
