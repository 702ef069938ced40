#include "cli/nanovna_watch.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <deque>

#include "cli/measure_command.hpp"
#include "measure/device_fault.hpp"
#include "measure/serial_port.hpp"
#include "numeric/fatal.hpp"
#include "platform/byte_keys.hpp"
#include "sys/full_write.hpp"
#include "sys/signals.hpp"

namespace vortelan {

namespace {

bool IsQuit(const Key& key) { return key == Key::Char('q') || key == Key::Char('Q'); }

// Waits out the rest of the period; true when q was pressed.
bool QuitWithin(ByteKeys& keys, std::chrono::steady_clock::time_point until) {
  using Clock = std::chrono::steady_clock;
  while (true) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    std::deque<Key> pressed;
    switch (keys.ReadKeys(static_cast<int>(left), pressed)) {
      case KeyWait::kReady:
        for (const Key& key : pressed) {
          if (IsQuit(key)) return true;
        }
        break;
      case KeyWait::kTimedOut:
        return false;
      case KeyWait::kEnded:  // no keys to come (standard input at its end): only a signal
        SleepInterruptibly(static_cast<int>(left));
        return false;
    }
  }
}

void Show(const std::string& bytes) {
  if (int error = WriteFully(STDOUT_FILENO, bytes)) {
    if (error == EIO) EndAsHangUp();  // the terminal has gone
    throw StreamFailure{"standard output", error};
  }
}

}  // namespace

int RunNanoVnaWatch(const std::optional<std::string>& device, const SweepRequest& request,
                    const WatchFiguresOf& figures_of) {
  std::string path;
  if (int status = ChooseNanoVnaPath(device, path)) return status;
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const bool terminal = isatty(STDOUT_FILENO) != 0;
  InstallSignalHandlers();
  try {
    SerialPort port = SerialPort::Open(path);
    NanoVnaShell shell(port);
    // Keys one at a time without echo; Ctrl-C stays the interrupt. Given back on every
    // way out of this block, and by the crash handlers on the others.
    ByteKeys keys(STDIN_FILENO, terminal ? STDOUT_FILENO : -1);
    std::vector<std::string> shown;
    int drawn = 0;
    while (true) {
      const auto next =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(kWatchPeriodMs);
      std::vector<std::string> lines =
          WatchPanelLines(figures_of(MeasureS11(shell, request)), utf8);
      // Quiet while nothing changes: the same panel is not sent again.
      if (lines != shown) {
        Show(PanelRedraw(drawn, lines, terminal));
        drawn = std::max(drawn, static_cast<int>(lines.size()));
        shown = std::move(lines);
      }
      if (QuitWithin(keys, next)) return 0;
    }
  } catch (const DeviceFault& fault) {
    ReportDeviceFault(path, fault);
  } catch (const WatchEnd& end) {
    WriteFully(STDERR_FILENO, "vortelan: " + end.message + "\n");
  } catch (const SignalEnd& end) {
    return 128 + end.signal;
  } catch (const StreamFailure& failure) {
    WriteFully(STDERR_FILENO, "vortelan: " + std::string(failure.stream) + ": " +
                                  std::strerror(failure.error) + "\n");
  }
  return 1;
}

}  // namespace vortelan
