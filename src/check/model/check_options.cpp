#include "check/model/check_options.hpp"

#include <charconv>

namespace vortelan {

double FrequencyMhz(Single freq) {
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, freq);
  double mhz = Widen<double>(freq);
  std::from_chars(buffer, written.ptr, mhz);
  return mhz;
}

}  // namespace vortelan
