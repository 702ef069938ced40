// The measurement readers, which read files from other programs and devices: any
// bytes at all read without a crash, and what they read is a measurement the trim can
// use, or a refusal that names the file.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_check.hpp"
#include "measure/measurement_read.hpp"
#include "measure/measurement_summary.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vortelan;
  using namespace vortelan::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  const Result<Measurement> read = ReadMeasurementFile(in, "m.s1p", {"dipole"});
  if (!read) {
    FUZZ_CHECK(read.error().starts_with("m.s1p:"), Quoted(text));
    return 0;
  }
  const auto& points = read->points;
  FUZZ_CHECK(points.size() >= kFewestMeasuredPoints, Quoted(text));
  for (std::size_t i = 0; i < points.size(); ++i) {
    FUZZ_CHECK(points[i].mhz > 0 && std::isfinite(points[i].mhz), Quoted(text));
    FUZZ_CHECK(i == 0 || points[i].mhz > points[i - 1].mhz, Quoted(text));
    if (read->has_impedance) {
      FUZZ_CHECK(std::isfinite(points[i].z_ohm.real()) && std::isfinite(points[i].z_ohm.imag()),
                 Quoted(text));
    } else {
      FUZZ_CHECK(points[i].swr >= 1, Quoted(text));
    }
  }
  const MeasurementSummary summary = Summarise(*read, 50, 14.2);
  FUZZ_CHECK(summary.resonance_mhz.has_value() != !summary.miss.empty(), Quoted(text));
  if (summary.resonance_mhz) FUZZ_CHECK(std::isfinite(*summary.resonance_mhz), Quoted(text));
  return 0;
}
