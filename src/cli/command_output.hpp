#pragma once
// What the simulator commands share on their way out: a failure as a message and a
// status, a text delivered whole to standard output or a file, the locale's character
// set, the nec2c to run, and how many runs at once.

#include <nlohmann/json.hpp>
#include <string>

#include "check/engine/check_report.hpp"
#include "sys/result.hpp"

namespace vortelan {

void Complain(const std::string& message);

// Says the failure on standard error (a usage refusal with the pointer to --help) and
// returns its status; a signal's status says nothing.
int Refuse(const CheckFailure& failure);

// Standard output, or the file, written whole; a write that fails is the status 1.
int Deliver(const std::string& text, const std::string& path);

bool Utf8Locale();

// A JSON report as printed: indented, a newline at its end, and any text in it that is not
// UTF-8 (a TMPDIR, a nec2c message) with its bad bytes replaced, not a failure.
std::string JsonText(const nlohmann::ordered_json& json);

// The nec2c to run: --nec2c, else VORTELAN_NEC2C, else "nec2c".
std::string Nec2cProgram(const std::string& option);

// The runs at once: the cores, fewer where the descriptors allow fewer; a failure when
// not even one fits.
Result<int> SlotCount();

// A missing program that was named by its path says which.
void NameMissingProgram(CheckFailure& failure, const std::string& program);

}  // namespace vortelan
