#pragma once
// A stand-in for nec2c in the check's tests.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "check/engine/nec2c_runner.hpp"

namespace vortelan {

// Stands in for nec2c: reads the deck's GW and FR cards and prints what nec2c would
// for an antenna that resonates at kMetreMhz / (its total wire) with a
// reactance straight in frequency; with an RP card, a pattern whose front lobe grows
// with the number of wires, strongest at 45 degrees of elevation. It counts the runs
// that overlap.
class FakeNec2c : public Nec2cRunner {
 public:
  static constexpr double kMetreMhz = 150;  // a 10.2 m dipole: 14.7 MHz

  Nec2cRun Run(const std::string& deck) override {
    const int now = ++running_;
    {
      std::lock_guard lock(mutex_);
      most_at_once_ = std::max(most_at_once_, now);
      ++runs_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Nec2cRun run;
    if (fail_ != Nec2cStatus::kOk ||
        (!fail_on_.empty() && deck.find(fail_on_) != std::string::npos)) {
      run.status = fail_ != Nec2cStatus::kOk ? fail_ : Nec2cStatus::kFailed;
      run.message = "failed as asked";
      run.signal = 15;
    } else {
      run.output = Output(deck);
    }
    --running_;
    return run;
  }

  Nec2cStatus fail_ = Nec2cStatus::kOk;
  std::string fail_on_;  // not empty: the decks that hold this text fail, as kFailed
  int most_at_once_ = 0;
  int runs_ = 0;

 private:
  static std::string Output(const std::string& deck) {
    std::istringstream lines(deck);
    std::string card;
    double wire = 0, start = 0, step = 0;
    int count = 0, wires = 0, thetas = 0, phis = 0;
    double theta0 = 0, phi0 = 0, theta_step = 0, phi_step = 0;
    while (lines >> card) {
      std::string rest;
      std::getline(lines, rest);
      std::istringstream fields(rest);
      if (card == "GW") {
        double tag, segments, x1, y1, z1, x2, y2, z2;
        fields >> tag >> segments >> x1 >> y1 >> z1 >> x2 >> y2 >> z2;
        wire += std::hypot(x2 - x1, y2 - y1, z2 - z1);
        ++wires;
      } else if (card == "FR") {
        int kind, blank1, blank2;
        fields >> kind >> count >> blank1 >> blank2 >> start >> step;
      } else if (card == "RP") {
        int mode, xnda;
        fields >> mode >> thetas >> phis >> xnda >> theta0 >> phi0 >> theta_step >> phi_step;
      }
    }
    const double resonance = kMetreMhz / wire;
    std::string out = "header\n";
    for (int i = 0; i < count; ++i) {
      const double mhz = start + step * i;
      const double x = 1500 * (mhz - resonance) / resonance;
      char text[400];
      std::snprintf(text, sizeof text,
                    "  FREQUENCY : %.4E MHz\n  ANTENNA INPUT PARAMETERS\n  TAG SEG\n"
                    "    1    14  1.0000E+00  0.0000E+00  1.0000E-02  1.0000E-02  %.4E %.4E "
                    "1.0000E-02  1.0000E-02  1.0000E-02\n",
                    mhz, 70.0, x);
      out += text;
    }
    if (thetas > 0) {
      out += "  RADIATION PATTERNS\n  DEGREES DEGREES DB DB DB\n";
      const double lobe = 0.3 + 0.1 * (wires % 6);
      for (int p = 0; p < phis; ++p) {
        for (int t = 0; t < thetas; ++t) {
          const double theta = theta0 + theta_step * t, phi = phi0 + phi_step * p;
          const double rad = std::acos(-1.0) / 180;
          const double front = (1 + lobe * std::cos(phi * rad)) / (1 + lobe);
          const double power =
              front * front * (std::abs(std::sin(2 * (90 - theta) * rad)) + 0.02) + 1e-4;
          const double db = 7 + 10 * std::log10(power);
          char text[300];
          std::snprintf(text, sizeof text,
                        "  %7.2f  %7.2f  %7.2f  -999.99  %7.2f  0.0000  0.00 LINEAR  %.4E  0.00  "
                        "%.4E  0.00\n",
                        theta, phi, db, db, 0.0, std::sqrt(power));
          out += text;
        }
      }
      out += "\n";
    }
    return out + "  TOTAL RUN TIME: 1 msec\n";
  }

  std::atomic<int> running_{0};
  std::mutex mutex_;
};

}  // namespace vortelan
