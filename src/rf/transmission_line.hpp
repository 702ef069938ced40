#pragma once
// A uniform lossy line between the antenna and the rig: the impedance it shows at one
// end for a load at the other, the way back (the antenna's impedance from a reading at
// the rig) and the power it loses.

#include "rf/impedance.hpp"

namespace vortelan::rf {

// A line at one frequency: what a maker's table gives for it there.
struct Line {
  Impedance z0 = 50;                 // characteristic impedance
  double velocity_factor = 1;        // of the speed of light, above 0
  double matched_loss_db_per_m = 0;  // attenuation into a matched load
};

// γ = α + jβ per metre at `freq_mhz`: α from the matched loss, β from the velocity factor.
std::complex<double> Propagation(const Line& line, double freq_mhz);

// Zin = Z0 (ZL + Z0 tanh γl) / (Z0 + ZL tanh γl): what `length_m` of line shows at its
// input with `load` at its far end.
Impedance InputImpedance(const Line& line, double length_m, double freq_mhz, Impedance load);

// The inverse: ZL = Z0 (Zin − Z0 tanh γl) / (Z0 − Zin tanh γl), the load that shows
// `input` at the near end (the antenna's impedance from a measurement at the rig).
Impedance LoadImpedance(const Line& line, double length_m, double freq_mhz, Impedance input);

struct LineLoss {
  double matched_db = 0;  // the line's loss into its own impedance
  double total_db = 0;    // 10 log10 (power in at the rig / power out into the load)
};

// The loss into `load`, from the power at both ends of the standing wave, so the mismatch's
// extra loss is exact rather than the usual approximation. A load that takes no power
// (R ≤ 0) gives an infinite total.
LineLoss Loss(const Line& line, double length_m, double freq_mhz, Impedance load);

}  // namespace vortelan::rf
