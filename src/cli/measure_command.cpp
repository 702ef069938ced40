#include "cli/measure_command.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "measure/device_fault.hpp"
#include "measure/nanovna_discovery.hpp"
#include "measure/serial_port.hpp"
#include "measure/sweep_files.hpp"
#include "numeric/fatal.hpp"
#include "numeric/plain_number.hpp"
#include "sys/full_write.hpp"
#include "sys/output_file.hpp"
#include "sys/signals.hpp"

namespace vortelan {

namespace {

constexpr int kFailureStatus = 1;

void Complain(const std::string& message) {
  WriteFully(STDERR_FILENO, "vortelan: " + message + "\n");
}

}  // namespace

int ChooseNanoVnaPath(const std::optional<std::string>& device, std::string& path) {
  DeviceChoice choice =
      ChooseNanoVna(device, std::getenv("VORTELAN_NANOVNA"),
                    device ? std::vector<SerialPortSeen>{} : UsbSerialPorts("/sys"));
  if (choice.path.empty()) {
    Complain(choice.error);
    return kFailureStatus;
  }
  path = choice.path;
  return 0;
}

void ReportDeviceFault(const std::string& path, const DeviceFault& fault) {
  std::string message = fault.what();
  // The port's own faults name it; the shell's do not know it.
  if (message.rfind(path + ":", 0) != 0) message = path + ": " + message;
  Complain(message);
}

int SweepFromNanoVna(const std::optional<std::string>& device, const SweepRequest& request,
                     DeviceSweep& sweep) {
  std::string path;
  if (int status = ChooseNanoVnaPath(device, path)) return status;
  InstallSignalHandlers();
  try {
    SerialPort port = SerialPort::Open(path);
    NanoVnaShell shell(port);
    sweep = MeasureS11(shell, request);
    return 0;
  } catch (const DeviceFault& fault) {
    ReportDeviceFault(path, fault);
  } catch (const SignalEnd& end) {
    return 128 + end.signal;
  }
  return kFailureStatus;
}

int RunMeasureCommand(const MeasureCommand& command) {
  DeviceSweep sweep;
  SweepRequest request{command.start_hz, command.stop_hz, command.points};
  if (int status = SweepFromNanoVna(command.device, request, sweep)) return status;
  std::string text;
  if (command.csv) {
    CsvText csv = SweepCsv(sweep);
    if (!csv.error.empty()) {
      Complain(csv.error);
      return kFailureStatus;
    }
    text = std::move(csv.text);
  } else {
    text = SweepTouchstone(sweep, UtcTimestamp(static_cast<long long>(std::time(nullptr))));
  }
  if (std::string error = ReplaceWholeFile(command.output_path, text); !error.empty()) {
    Complain(error);
    return kFailureStatus;
  }
  std::string said = "Measured " + std::to_string(sweep.points.size()) + " points, " +
                     TrimmedDigits(command.start_hz / 1e6, 6) + " to " +
                     TrimmedDigits(command.stop_hz / 1e6, 6) + " MHz, NanoVNA firmware " +
                     sweep.version + ": " + command.output_path + "\n";
  if (int error = WriteFully(STDOUT_FILENO, said)) {
    // A reader that stopped reading (`| head`) ends it quietly, as a filter; the file stands.
    if (error != EPIPE) Complain(std::string("standard output: ") + std::strerror(error));
    return kFailureStatus;
  }
  return 0;
}

}  // namespace vortelan
