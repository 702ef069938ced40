#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "rf/feedline.hpp"
#include "rf/impedance.hpp"
#include "rf/transmission_line.hpp"

namespace vortelan::rf {
namespace {

using Complex = std::complex<double>;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Impedance, ReflectionSwrAndReturnLoss) {
  const struct {
    Impedance z;
    double z0, swr, return_loss_db;
  } cases[] = {
      {{50, 0}, 50, 1, kInfinity},
      {{100, 0}, 50, 2, 9.5424},
      {{25, 0}, 50, 2, 9.5424},
      {{50, 50}, 50, 2.6180, 6.9897},
      {{0, 0}, 50, kTotalReflectionSwr, 0},
      {{0, -30}, 50, kTotalReflectionSwr, 0},
      {{450, 0}, 450, 1, kInfinity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z << " on " << c.z0);
    EXPECT_NEAR(Swr(c.z, c.z0), c.swr, 1e-4);
    if (std::isinf(c.return_loss_db)) {
      EXPECT_TRUE(std::isinf(ReturnLossDb(c.z, c.z0)));
    } else {
      EXPECT_NEAR(ReturnLossDb(c.z, c.z0), c.return_loss_db, 1e-4);
    }
  }
  EXPECT_NEAR(std::abs(Reflection({150, 0}, 50.0) - 0.5), 0, 1e-15);
}

// A half wave of lossless line repeats its load, a quarter wave inverts it about Z0.
TEST(TransmissionLine, LosslessHalfAndQuarterWaves) {
  const Line line = {75, 0.66, 0};
  const double freq_mhz = 14.2;
  const double wavelength_m = 299.792458 / freq_mhz * line.velocity_factor;
  for (Impedance load : {Impedance(50, 0), Impedance(12.5, -40), Impedance(300, 120)}) {
    SCOPED_TRACE(testing::Message() << load);
    const Impedance half = InputImpedance(line, wavelength_m / 2, freq_mhz, load);
    EXPECT_NEAR(std::abs(half - load), 0, 1e-9 * std::abs(load));
    const Impedance quarter = InputImpedance(line, wavelength_m / 4, freq_mhz, load);
    EXPECT_NEAR(std::abs(quarter - 75.0 * 75.0 / load), 0, 1e-9 * std::abs(quarter));
    // The loss of a lossless line is none, whatever the mismatch.
    EXPECT_NEAR(Loss(line, wavelength_m / 3, freq_mhz, load).total_db, 0, 1e-12);
  }
}

// Into its own impedance a line shows that impedance and loses only its matched loss.
TEST(TransmissionLine, AMatchedLoadLosesTheMatchedLoss) {
  const Line line = {50, 0.66, 0.5 / 100};  // 0.5 dB per 100 m
  const LineLoss loss = Loss(line, 40, 7.1, 50);
  EXPECT_DOUBLE_EQ(loss.matched_db, 0.2);
  EXPECT_NEAR(loss.total_db, 0.2, 1e-12);
  EXPECT_NEAR(std::abs(InputImpedance(line, 40, 7.1, 50) - 50.0), 0, 1e-12);
}

// The same line as a two-port, V1 = A V2 + B I2, I1 = C V2 + D I2, worked out apart from
// the code under test; and the reflection-coefficient form of the loss for a real Z0,
// TL = 10 log10 ((a² − |Γ|²) / (a (1 − |Γ|²))) with a the matched loss as a power ratio.
struct TwoPort {
  Complex v_in, i_in, v_load, i_load;
};

TwoPort Abcd(double z0, double alpha_np_per_m, double beta_rad_per_m, double length_m,
             Complex load) {
  const Complex gl(alpha_np_per_m * length_m, beta_rad_per_m * length_m);
  const Complex a = (std::exp(gl) + std::exp(-gl)) / 2.0;
  const Complex b = z0 * (std::exp(gl) - std::exp(-gl)) / 2.0;
  const Complex c = (std::exp(gl) - std::exp(-gl)) / 2.0 / z0;
  const Complex i_load = 1;
  const Complex v_load = load * i_load;
  return {a * v_load + b * i_load, c * v_load + a * i_load, v_load, i_load};
}

// 30 m of RG-213 at 14.2 MHz into loads of SWR 3 on 50 ohms.
TEST(TransmissionLine, Rg213IntoSwr3AgreesWithTheTwoPortAndTheReflectionForm) {
  const Result<Feedline> rg213 = ParseFeedline("rg213:30m");
  ASSERT_TRUE(rg213) << rg213.error();
  const double freq_mhz = 14.2;
  const Line line = LineAt(*rg213, freq_mhz);
  // The maker's 0.55 dB per 100 ft at 10 MHz and 1.3 at 50, so near 0.66 at 14.2.
  EXPECT_NEAR(line.matched_loss_db_per_m * 30.48, 0.66, 0.04);
  const double alpha = line.matched_loss_db_per_m * std::log(10.0) / 20;
  const double beta = 2 * std::numbers::pi * freq_mhz * 1e6 / (299792458.0 * 0.66);
  for (Complex load : {Complex(150, 0), Complex(50.0 / 3, 0), Complex(30, 40)}) {
    SCOPED_TRACE(testing::Message() << load);
    ASSERT_NEAR(Swr(load, 50), 3, 1e-9);
    const TwoPort port = Abcd(50, alpha, beta, 30, load);
    const Complex rig_z = port.v_in / port.i_in;
    const double power_ratio =
        (port.v_in * std::conj(port.i_in)).real() / (port.v_load * std::conj(port.i_load)).real();
    const double a = std::pow(10.0, line.matched_loss_db_per_m * 30 / 10);
    const double g2 = 0.25;  // |Γ|² at SWR 3
    const double reflection_form_db = 10 * std::log10((a * a - g2) / (a * (1 - g2)));

    EXPECT_NEAR(std::abs(InputImpedance(line, 30, freq_mhz, load) - rig_z), 0, 1e-9);
    const LineLoss loss = Loss(line, 30, freq_mhz, load);
    EXPECT_NEAR(loss.total_db, 10 * std::log10(power_ratio), 1e-9);
    EXPECT_NEAR(loss.total_db, reflection_form_db, 1e-9);
    EXPECT_GT(loss.total_db, loss.matched_db + 0.2);  // the mismatch costs something here
    // The line's loss hides part of the mismatch: |Γ| at the rig is 0.5 e^(−2αl).
    const double rig_reflection = 0.5 * std::exp(-2 * alpha * 30);
    EXPECT_NEAR(Swr(rig_z, 50), (1 + rig_reflection) / (1 - rig_reflection), 1e-9);
  }
}

// The antenna from the rig end: the inverse gives back the load, also through loss.
TEST(TransmissionLine, LoadImpedanceUndoesTheLine) {
  const Line line = {Complex(50, -0.3), 0.82, 3.0 / 100};
  for (Impedance load : {Impedance(50, 0), Impedance(22, -35), Impedance(130, 60)}) {
    for (double length_m : {0.0, 3.3, 27.0}) {
      const Impedance rig = InputImpedance(line, length_m, 21.2, load);
      EXPECT_NEAR(std::abs(LoadImpedance(line, length_m, 21.2, rig) - load), 0, 1e-9)
          << load << " " << length_m;
    }
  }
}

}  // namespace
}  // namespace vortelan::rf
