#pragma once
// Digits of a number for data files and pictures, never through the locale.

#include <string>

namespace vortelan {

// The shortest digits that read back as the same double ("14.2", "1e-05").
std::string ShortestDigits(double value);

// A fixed number of decimals, rounded to nearest ("14.200", "-0.5"); "-0.0" shows as "0.0".
std::string FixedDigits(double value, int decimals);

// FixedDigits without the trailing zeros and a bare point ("10.5", "-5.0229", "0").
std::string TrimmedDigits(double value, int decimals);

// Rounded to nearest at `decimals` places, as a double (for JSON): 14.559, never -0.
double RoundedTo(double value, int decimals);

}  // namespace vortelan
