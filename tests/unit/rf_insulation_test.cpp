#include <gtest/gtest.h>

#include <cmath>

#include "rf/insulation.hpp"

namespace vortelan::rf {
namespace {

constexpr double k12AwgM = 2.0525e-3;

// One layer: (μ0/2π)(1 − 1/(0.95² εr)) ln(b/a), the method's own figures for a 1 mm
// radius (Cebik's column C for TH and εr: 0.4116, 0.8743, 1.3857 × 1e-7 H/m).
TEST(Insulation, SeriesInductanceOfOneLayer) {
  const struct {
    double thickness_mm, er, l_per_m;
  } cases[] = {{0.5, 2.25, 0.4116e-7}, {1.0, 3.00, 0.8743e-7}, {2.0, 3.00, 1.3857e-7}};
  for (const auto& c : cases) {
    const Insulation jacket = {"er", {{c.thickness_mm * 1e-3, c.er}}};
    EXPECT_NEAR(SeriesInductanceHPerM(jacket, 1e-3), c.l_per_m, 0.0002e-7) << c.thickness_mm;
    EXPECT_DOUBLE_EQ(ModelRadiusM(jacket, 1e-3), 1e-3 + c.thickness_mm * 1e-3);
    EXPECT_DOUBLE_EQ(EffectivePermittivity(jacket, 1e-3), c.er);
  }
  // No jacket is a bare wire: no inductance, the copper's radius.
  const Insulation none = *ParseInsulation("pvc:0mm", k12AwgM);
  EXPECT_EQ(SeriesInductanceHPerM(none, 1e-3), 0);
  EXPECT_EQ(ModelRadiusM(none, 1e-3), 1e-3);
  // Near εr 1 the wider radius alone lowers the resonance too far: L' turns negative.
  EXPECT_LT(SeriesInductanceHPerM({"er", {{1e-3, 1.05}}}, 1e-3), 0);
}

TEST(Insulation, ThhnIsPvcUnderNylon) {
  const Result<Insulation> thhn = ParseInsulation("THHN", k12AwgM);
  ASSERT_TRUE(thhn) << thhn.error();
  EXPECT_NEAR(ThicknessM(*thhn), 0.4826e-3, 1e-9);  // 15 + 4 mil
  const double a = k12AwgM / 2;
  const double er = EffectivePermittivity(*thhn, a);
  EXPECT_GT(er, 2.88);
  EXPECT_LT(er, 3.2);
  // Two layers in series give what one layer of their combined permittivity gives.
  const Insulation one = {"er", {{ThicknessM(*thhn), er}}};
  EXPECT_NEAR(SeriesInductanceHPerM(*thhn, a), SeriesInductanceHPerM(one, a), 1e-15);
  EXPECT_TRUE(ParseInsulation("thhn", 1.6281e-3));  // 14 AWG
  EXPECT_NE(ParseInsulation("thhn", 2.588e-3).error().find("14 and 12 AWG"), std::string::npos);
}

TEST(Insulation, MaterialsAndThicknesses) {
  const struct {
    std::string_view text, material;
    double er, thickness_mm;
  } cases[] = {
      {"pvc:0.8mm", "pvc", 2.88, 0.8},      {"PE:0.5MM", "pe", 2.26, 0.5},
      {"ptfe:0.3", "ptfe", 2.1, 0.3},       {"nylon:4mil", "nylon", 3.2, 0.1016},
      {"er=3.5:0.8mm", "er=3.5", 3.5, 0.8}, {"er=1:1mm", "er=1", 1, 1},
  };
  for (const auto& c : cases) {
    const Result<Insulation> parsed = ParseInsulation(c.text, k12AwgM);
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
    EXPECT_EQ(parsed->material, c.material);
    ASSERT_EQ(parsed->layers.size(), 1u);
    EXPECT_EQ(parsed->layers[0].er, c.er);
    EXPECT_NEAR(parsed->layers[0].thickness_m, c.thickness_mm * 1e-3, 1e-12);
  }
  const struct {
    std::string_view text, says;
  } refused[] = {
      {"pvc", "MATERIAL:THICKNESS"},
      {"pvc:", "thickness"},
      {"pvc:-1mm", "thickness"},
      {"pvc:1cm", "thickness"},
      {"rubber:1mm", "pvc, pe, ptfe, nylon or er="},
      {"er=0.5:1mm", "at least 1"},
      {"er=:1mm", "at least 1"},
      {"er=nan:1mm", "at least 1"},
  };
  for (const auto& r : refused) {
    const Result<Insulation> parsed = ParseInsulation(r.text, k12AwgM);
    EXPECT_FALSE(parsed) << r.text;
    EXPECT_NE(parsed.error().find(r.says), std::string::npos) << r.text << ": " << parsed.error();
  }
}

}  // namespace
}  // namespace vortelan::rf
