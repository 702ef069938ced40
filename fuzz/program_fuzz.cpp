// The whole program on the fake terminal: any keys through every screen, with a
// printer that may fail at any byte.

#include <cstdint>
#include <string>

#include "console/printer_device.hpp"
#include "fuzz_check.hpp"
#include "fuzz_keys.hpp"
#include "fuzz_screen.hpp"
#include "numeric/fatal.hpp"
#include "program/program.hpp"

namespace vortelan::fuzz {
namespace {

// A printer that keeps the bytes and fails, when told to, at one byte with one error.
class FuzzPrinter : public PrinterDevice {
 public:
  FuzzPrinter(int fail_at, ErrorCode code) : fail_at_(fail_at), code_(code) {}

  void Open() override {
    FUZZ_CHECK(!open_, "opened twice");
    if (fail_at_ == 0) RaiseError(ErrorCode::kDeviceUnavailable);
    open_ = true;
    ++opens_;
  }
  void Write(uint8_t byte) override {
    FUZZ_CHECK(open_, "written while closed");
    if (static_cast<int>(paper_.size()) + 1 == fail_at_) RaiseError(code_);
    paper_ += static_cast<char>(byte);
  }
  std::string Close() override {
    open_ = false;
    return {};
  }

  const std::string& paper() const { return paper_; }
  int opens() const { return opens_; }

 private:
  int fail_at_;
  ErrorCode code_;
  bool open_ = false;
  int opens_ = 0;
  std::string paper_;
};

constexpr ErrorCode kPrinterErrors[] = {ErrorCode::kDeviceTimeout, ErrorCode::kDeviceFault,
                                        ErrorCode::kOutOfPaper, ErrorCode::kDeviceIoError,
                                        ErrorCode::kDeviceUnavailable};

// Printed lines end in CR LF and hold at most 80 characters.
void CheckPaper(const std::string& paper) {
  size_t start = 0;
  for (size_t i = 0; i < paper.size(); ++i) {
    if (paper[i] != '\r') continue;
    FUZZ_CHECK(i + 1 == paper.size() || paper[i + 1] == '\n',
               "CR without LF at " + std::to_string(i));
    FUZZ_CHECK(i - start <= 80, "printed line of " + std::to_string(i - start));
    start = i + 2;
  }
  FUZZ_CHECK(paper.find('\f') == std::string::npos, "form feed on paper");
}

}  // namespace
}  // namespace vortelan::fuzz

// Input: a byte for the printer (below 16: fails at byte 64 * b, 0 at opening),
// a byte for the error and the terminal (bit 7: interactive), then the keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vortelan;
  using namespace vortelan::fuzz;
  if (size < 2) return 0;
  int fail_at = data[0] < 16 ? 64 * data[0] : -1;
  FuzzPrinter printer(fail_at, kPrinterErrors[(data[1] & 0x7F) % 5]);
  CheckedTerminal terminal;
  terminal.interactive = (data[1] & 0x80) != 0;
  QueueKeys(data + 2, size - 2, terminal);

  RunResult result = RunProgram(terminal, &printer);
  FUZZ_CHECK(result.status == 0 || result.status == 1 || result.status == 130,
             "status " + std::to_string(result.status));
  // The last catch turns a stray exception into status 1: here it is a fault.
  FUZZ_CHECK(result.diagnostics.find("internal error") == std::string::npos, result.diagnostics);
  FUZZ_CHECK(terminal.finishes == 1, "finished " + std::to_string(terminal.finishes) + " times");
  FUZZ_CHECK(printer.opens() <= 1, "printer opened " + std::to_string(printer.opens()) + " times");
  CheckPaper(printer.paper());
  return 0;
}
