// lpt_print: prints the lines of standard input through the printer channel on the
// target that VORTELAN_LPT1 names, as the program's hard copy does. For end-to-end tests.

#include <cstdio>
#include <iostream>
#include <string>

#include "console/printer_channel.hpp"
#include "numeric/fatal.hpp"
#include "platform/lpt_device.hpp"
#include "sys/signals.hpp"

int main() {
  using namespace vortelan;
  InstallSignalHandlers();
  std::unique_ptr<PrinterDevice> device = MakeLpt1Device();
  PrinterChannel printer(*device);
  int status = 0;
  try {
    std::string line;
    while (std::getline(std::cin, line)) {
      printer.PutText(line);
      printer.LineEnd();
    }
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s\n", std::string(ErrorMessage(error.code)).c_str());
    status = 1;
  } catch (const SignalEnd& end) {
    status = 128 + end.signal;
  }
  std::string late = printer.Close();
  if (!late.empty()) {
    std::fprintf(stderr, "%s\n", late.c_str());
    if (status == 0) status = 1;
  }
  return status;
}
