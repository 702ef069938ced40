#pragma once
// What the table, the CSV and the pictures take from a check: its row, its sweep, its curves.

#include <string_view>
#include <vector>

#include "check/engine/check_report.hpp"
#include "check/report/check_pictures.hpp"
#include "check/report/compare_table.hpp"
#include "check/report/sweep_csv.hpp"
#include "check/report/swr_plot.hpp"

namespace vortelan {

// The 2:1 band of a report: its width when both edges lie in the sweep, else whether the
// SWR reaches 2 at all (and how wide the part inside the sweep is).
Bandwidth BandwidthOf(const CheckReport& report);

CompareRow CompareRowOf(std::string_view name, const Result<CheckReport>& outcome);
CsvSweep CsvSweepOf(std::string_view name, const CheckReport& report);
SwrCurve SwrCurveOf(std::string_view name, const CheckReport& report);

// A sweep's SWR as a picture's curve: its points and the smooth curve between them.
std::vector<SvgPoint> SmoothSwrCurve(const std::vector<SwrSample>& sorted);

// What every title of a check's pictures says of the antenna: heights, ground, wire.
std::string PictureConditions(const CheckReport& report);

// The single check's picture: its SWR curves, and the patterns with their marks.
CheckPicture CheckPictureOf(const CheckReport& report);

// The band of the options as a shaded span of the SWR chart; none without one.
std::optional<ChartSpan> BandSpanOf(const CheckOptions& options);

}  // namespace vortelan
