#include "check/model/nec_deck.hpp"

#include "check/model/design_names.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {

namespace {

// Metres to the micrometre: finer than any wire is cut.
std::string Coordinate(double metres) { return TrimmedDigits(metres, 6); }

std::string Mhz(double mhz) { return TrimmedDigits(mhz, 9); }

void Card(std::string& deck, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) deck += ' ';
    deck += field;
    first = false;
  }
  deck += '\n';
}

std::string Int(int value) { return std::to_string(value); }

}  // namespace

std::string WriteDeck(const WireModel& model, const DeckRequest& request) {
  std::string deck;
  for (const std::string& comment : request.comments) deck += "CM " + comment + "\n";
  deck += "CE\n";
  for (const Wire& wire : model.wires) {
    Card(deck, {"GW", Int(wire.tag), Int(wire.segments), Coordinate(wire.from.x),
                Coordinate(wire.from.y), Coordinate(wire.from.z), Coordinate(wire.to.x),
                Coordinate(wire.to.y), Coordinate(wire.to.z), TrimmedDigits(wire.radius_m, 9)});
  }
  const bool free_space = model.ground == Ground::kFree;
  // -1: the vee's ends stand on the ground without joining it.
  Card(deck, {"GE", free_space ? "0" : model.ends_on_ground ? "-1" : "1"});
  if (model.ground == Ground::kPerfect) {
    Card(deck, {"GN", "1"});
  } else if (!free_space) {
    GroundConstants ground = ConstantsOf(model.ground);
    Card(deck, {"GN", "2", "0", "0", "0", TrimmedDigits(ground.relative_permittivity, 6),
                TrimmedDigits(ground.conductivity_s_per_m, 6)});
  }
  Card(deck, {"LD", "5", "0", "0", "0", ShortestDigits(kCopperSiemensPerMetre)});
  Card(deck, {"EX", "0", Int(model.feed_tag), Int(model.feed_segment), "0", "1", "0"});
  Card(deck, {"FR", "0", Int(request.sweep.count), "0", "0", Mhz(request.sweep.start_mhz),
              Mhz(request.sweep.step_mhz)});
  if (request.azimuth_theta_deg) {
    Card(deck,
         {"RP", "0", "1", "73", "0", TrimmedDigits(*request.azimuth_theta_deg, 6), "0", "0", "5"});
  } else if (request.pattern) {
    // Elevation cuts toward +x and -x: the sky over ground, the whole circle in free space.
    Card(deck, {"RP", "0", free_space ? "181" : "91", "2", "0", "0", "0", "1", "180"});
  } else {
    Card(deck, {"XQ"});
  }
  Card(deck, {"EN"});
  return deck;
}

}  // namespace vortelan
