#pragma once
// A complex impedance seen against a reference: reflection, SWR and return loss.

#include <complex>

namespace vortelan::rf {

using Impedance = std::complex<double>;  // ohms, R + jX

// The SWR given for a load that reflects everything (|Γ| ≥ 1): large but finite, so that
// the JSON holds a number and the curves a point.
inline constexpr double kTotalReflectionSwr = 1e6;

// Γ = (Z − Z0) / (Z + Z0); Z0 may be complex (a lossy line's own impedance).
std::complex<double> Reflection(Impedance z, Impedance z0);

// Z = Z0 (1 + Γ) / (1 − Γ), the impedance that reflects Γ; not finite for Γ = 1.
Impedance ImpedanceOf(std::complex<double> reflection, double z0_ohm);

// (1 + |Γ|) / (1 − |Γ|), at most kTotalReflectionSwr.
double Swr(Impedance z, double z0_ohm);

// −20 log10 |Γ| in dB; infinite for a perfect match.
double ReturnLossDb(Impedance z, double z0_ohm);

}  // namespace vortelan::rf
