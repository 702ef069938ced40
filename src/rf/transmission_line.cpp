#include "rf/transmission_line.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace vortelan::rf {

namespace {

constexpr double kSpeedOfLight = 299792458.0;     // m/s, exact by the SI
const double kNepersPerDb = std::log(10.0) / 20;  // 1 dB of power is this many nepers of field

}  // namespace

std::complex<double> Propagation(const Line& line, double freq_mhz) {
  const double alpha = line.matched_loss_db_per_m * kNepersPerDb;
  const double beta =
      2 * std::numbers::pi * freq_mhz * 1e6 / (kSpeedOfLight * line.velocity_factor);
  return {alpha, beta};
}

Impedance InputImpedance(const Line& line, double length_m, double freq_mhz, Impedance load) {
  const std::complex<double> t = std::tanh(Propagation(line, freq_mhz) * length_m);
  return line.z0 * (load + line.z0 * t) / (line.z0 + load * t);
}

Impedance LoadImpedance(const Line& line, double length_m, double freq_mhz, Impedance input) {
  const std::complex<double> t = std::tanh(Propagation(line, freq_mhz) * length_m);
  return line.z0 * (input - line.z0 * t) / (line.z0 - input * t);
}

LineLoss Loss(const Line& line, double length_m, double freq_mhz, Impedance load) {
  const std::complex<double> gamma_l = Propagation(line, freq_mhz) * length_m;
  const std::complex<double> reflection = Reflection(load, line.z0);
  // The forward wave is 1 at the load; the power that flows at the load and at the input.
  auto power = [&](std::complex<double> forward) {
    const std::complex<double> voltage = forward + reflection / forward;
    const std::complex<double> current = (forward - reflection / forward) / line.z0;
    return (voltage * std::conj(current)).real();
  };
  const double at_load = power(1.0);
  const double at_input = power(std::exp(gamma_l));
  LineLoss loss;
  loss.matched_db = gamma_l.real() / kNepersPerDb;
  loss.total_db =
      at_load > 0 ? 10 * std::log10(at_input / at_load) : std::numeric_limits<double>::infinity();
  return loss;
}

}  // namespace vortelan::rf
