#include "trim/remove_feedline.hpp"

#include "rf/transmission_line.hpp"

namespace vortelan {

Result<Measurement> RemoveFeedline(const Measurement& measurement, const rf::Feedline& feedline) {
  if (!measurement.has_impedance) {
    return Failure{measurement.source +
                   ": an SWR-only measurement has no phase, so the feed line cannot be removed "
                   "from it: measure R and X, or at the antenna"};
  }
  Measurement removal = measurement;
  for (MeasuredPoint& point : removal.points) {
    point.z_ohm = rf::LoadImpedance(rf::LineAt(feedline, point.mhz), feedline.length_m, point.mhz,
                                    point.z_ohm);
  }
  return removal;
}

}  // namespace vortelan
