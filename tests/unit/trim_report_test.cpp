#include <gtest/gtest.h>

#include "check/model/built_lengths.hpp"
#include "rf/insulation.hpp"
#include "trim/trim_json.hpp"
#include "trim/trim_text.hpp"
#include "unit/failure_text.hpp"

namespace vortelan {
namespace {

AntennaLengths Screen(Design design, LoopShape shape = LoopShape::kSquare) {
  CheckRequest request;
  request.design = design;
  request.freq = 14.2f;
  request.options.shape = shape;
  return *ComputeLengths(request);
}

TEST(BuiltLengths, AGivenLengthReplacesTheScreensAndABadOneIsRefusedWithTheNames) {
  CheckOptions options;
  Result<AntennaLengths> arm = ApplyBuilt(Screen(Design::kDipole), {{"One-Arm", 5}}, options);
  ASSERT_TRUE(arm) << arm.error();
  EXPECT_NEAR(CutList(*arm, *arm, options).front().built_m, 10, 1e-9);

  options.shape = LoopShape::kTriangle;
  Result<AntennaLengths> side =
      ApplyBuilt(Screen(Design::kLoop, LoopShape::kTriangle), {{"triangle_side", 7}}, options);
  ASSERT_TRUE(side) << side.error();
  const std::vector<CutPart> loop = CutList(*side, *side, options);
  ASSERT_EQ(loop.size(), 2u);
  EXPECT_EQ(loop[0].name, "circumference");
  EXPECT_NEAR(loop[0].built_m, 21, 1e-9);

  struct Refusal {
    Design design;
    std::vector<BuiltLength> built;
    std::string error;
  };
  const Refusal refusals[] = {
      {Design::kDipole,
       {{"driven element", 10}},
       "--built: the dipole has no length 'driven element' (dipole length, one arm)"},
      {Design::kDipole,
       {{"dipole length", 10}, {"one arm", 5}},
       "--built: 'one arm' and 'dipole length' are the same wire"},
      {Design::kYagi, {{"director", 9}, {"director", 9}}, "--built: 'director' given twice"},
      {Design::kLoop,
       {{"square side", 5}},
       "--built: the loop has no length 'square side' (circumference, triangle side)"},
  };
  for (const Refusal& r : refusals)
    EXPECT_EQ(FailureText(ApplyBuilt(Screen(r.design), r.built, options)), r.error);
}

TEST(BuiltLengths, OnlyThePartThatIsCutChanges) {
  const AntennaLengths yagi = Screen(Design::kYagi);
  const AntennaLengths cut = ScaleCutPart(yagi, 1.01);
  EXPECT_EQ(cut.elements[0].size_ft, yagi.elements[0].size_ft);
  EXPECT_NEAR(cut.elements[1].size_ft, yagi.elements[1].size_ft * 1.01, 1e-9);
  EXPECT_EQ(cut.elements[2].size_ft, yagi.elements[2].size_ft);
  EXPECT_EQ(cut.elements[2].x_ft, yagi.elements[2].x_ft);
  const AntennaLengths vertical = Screen(Design::kVertical);
  EXPECT_EQ(ScaleCutPart(vertical, 0.98).radial_ft, vertical.radial_ft);
}

// A report as the trim would make it, with the cut given.
TrimReport Report(Design design, double built_m, double new_m) {
  TrimReport report;
  report.request.check.design = design;
  report.request.check.freq = 14.2f;
  report.freq_mhz = 14.2;
  report.height_m = 10;
  report.built = Screen(design);
  report.measurement.source = "ant.s1p";
  report.measured.points = 101;
  report.measured.low_mhz = 13;
  report.measured.high_mhz = 15;
  report.measured.resonance_mhz = 13.9;
  report.measured.r_ohm = 65;
  report.measured.swr = 1.3;
  report.model_resonance_mhz = 14.3;
  report.surroundings_percent = -2.797;
  report.cut_list = CutList(report.built, report.built, report.request.check.options);
  for (CutPart& part : report.cut_list) {
    const double factor = new_m / built_m;
    part.new_m = part.built_m * factor;
  }
  report.cut_list.front().built_m = built_m;
  report.cut_list.front().new_m = new_m;
  report.sensitivity_khz_per_cm = 13.86;
  report.predicted_resonance_mhz = 14.2011;
  report.predicted_swr = 1.31;
  return report;
}

TEST(TrimText, TheCutIsSaidAsAHamMakesItOnEachKindOfAntenna) {
  struct Case {
    Design design;
    double built_m, new_m;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {Design::kDipole,
       10.3,
       10.08,
       {"  dipole length            10.300 m -> 10.080 m: cut 4.3 in (110 mm) from each end",
        "  Sensitivity              13.9 kHz per cm of the dipole length"}},
      {Design::kVee,
       5.0,
       5.1,
       {"  one leg                  5.000 m -> 5.100 m: add 3.9 in (100 mm) at the end of each "
        "leg"}},
      {Design::kLoop,
       21.6,
       21.4,
       {"  circumference            21.600 m -> 21.400 m: cut 7.9 in (200 mm) in all",
        "  square side              5.393 m -> 5.343 m: cut 2.0 in (50 mm) from each side"}},
      {Design::kVertical,
       5.2,
       5.1,
       {"  antenna                  5.200 m -> 5.100 m: cut 3.9 in (100 mm) from the top",
        "  The radials stay as they are."}},
      {Design::kYagi,
       10.2,
       10.3,
       {"  driven element           10.200 m -> 10.300 m: add 2.0 in (50 mm) at each end",
        "  Only the driven element: the reflector and the director set the pattern, and",
        "  reflector                10.754 m", "  director                 9.659 m"}},
      {Design::kQuad,
       5.4,
       5.3,
       {"  Only the driven element: the reflector sets the pattern, and the driven"}},
  };
  for (const Case& c : cases) {
    const std::string text = TrimText(Report(c.design, c.built_m, c.new_m), false);
    for (const std::string& line : c.lines)
      EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
    // The model's other wires, for which the cut holds, where there are any.
    EXPECT_EQ(
        text.find("The cut holds for the other wires as listed") != std::string::npos,
        c.design == Design::kYagi || c.design == Design::kVertical || c.design == Design::kQuad)
        << text;
    EXPECT_NE(
        text.find("  Surroundings             -2.80 % (the antenna resonates below its model)\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("  After the cut            resonance 14.2011 MHz, SWR 1.31 (predicted)\n"),
              std::string::npos);
  }
}

TEST(TrimText, TheConditionsGivenHeadTheReportAsTheChecksDo) {
  TrimReport report = Report(Design::kDipole, 10.3, 10.08);
  EXPECT_EQ(TrimText(report, false).find("Insulation"), std::string::npos);
  report.request.check.options.insulation = *rf::ParseInsulation("pvc:0.8mm", 2.053e-3);
  EXPECT_NE(TrimText(report, false)
                .find("\n  Wire                     12 AWG copper, 2.053 mm\n"
                      "  Insulation               pvc 0.8 mm"),
            std::string::npos)
      << TrimText(report, false);
}

TEST(TrimText, AWarningRunsInEightyColumnsHangingUnderItsFirstLine) {
  TrimReport report = Report(Design::kDipole, 10.3, 10.08);
  report.warnings = {std::string(70, 'a') + " " + std::string(20, 'b'), "short"};
  const std::string text = TrimText(report, false);
  EXPECT_NE(text.find("Warnings:\n  " + std::string(70, 'a') + "\n    " + std::string(20, 'b') +
                      "\n  short\n"),
            std::string::npos)
      << text;
}

TEST(TrimJson, ASwrOnlyMeasurementHasNoResistanceAndAPartBandNoBandwidth) {
  TrimReport report = Report(Design::kDipole, 10.3, 10.08);
  report.measured.swr_only = true;
  report.measured.band_low_mhz = 13.6;
  const nlohmann::ordered_json json = TrimJson(report);
  EXPECT_TRUE(json["measurement"]["r_ohm"].is_null());
  EXPECT_TRUE(json["measurement"]["bandwidth_mhz"].is_null());
  EXPECT_EQ(json["cut"][0]["change_m"], -0.22);
  report.measured.band_high_mhz = 14.1;
  EXPECT_EQ(TrimJson(report)["measurement"]["bandwidth_mhz"],
            nlohmann::ordered_json::array({13.6, 14.1}));
}

}  // namespace
}  // namespace vortelan
