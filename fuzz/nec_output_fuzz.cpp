// The reading of nec2c's output, which comes from another program: any text at all
// reads without a crash, and what it reads is consistent.

#include <cmath>
#include <cstdint>
#include <string>

#include "check/engine/nec_output.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vortelan;
  using namespace vortelan::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Result<NecOutput> parse = ParseNecOutput(text);
  if (parse) {
    FUZZ_CHECK(!parse->impedances.empty(), Quoted(text));
    FUZZ_CHECK(parse->impedances.size() == parse->mhz.size(), Quoted(text));
    for (const rf::Impedance& z : parse->impedances)
      FUZZ_CHECK(std::isfinite(z.real()) && std::isfinite(z.imag()), Quoted(text));
    for (const PatternPoint& point : parse->pattern)
      FUZZ_CHECK(std::isfinite(point.gain_dbi) && std::isfinite(point.theta_deg), Quoted(text));
  }
  // The last line is a line of the text, without its blanks around.
  const std::string last = LastLine(text);
  FUZZ_CHECK(last.find('\n') == std::string::npos, Quoted(text));
  FUZZ_CHECK(text.find(last) != std::string::npos, Quoted(text));
  return 0;
}
