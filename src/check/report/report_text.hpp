#pragma once
// A check's report as terminal text: the lengths as designed, what nec2c says of
// them, the trimmed lengths and the SWR plot. Pure.

#include <string>

#include "check/engine/check_report.hpp"

namespace vortelan {

// UTF-8 symbols (Ω, ×, εr, braille) when utf8, plain ASCII otherwise.
std::string ReportText(const CheckReport& report, bool utf8);

}  // namespace vortelan
