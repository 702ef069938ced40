#include "console/printer_channel.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "fakes/fake_terminal.hpp"

namespace vortelan {
namespace {

// Records every byte, and how often the device was opened and closed.
class RecordingDevice : public PrinterDevice {
 public:
  void Open() override {
    ++opens;
    if (fail_open) RaiseError(ErrorCode::kDeviceUnavailable);
  }
  void Write(uint8_t byte) override {
    EXPECT_EQ(opens, 1) << "written before opening";
    EXPECT_EQ(closes, 0) << "written after closing";
    bytes += static_cast<char>(byte);
  }
  std::string Close() override {
    ++closes;
    return late;
  }

  std::string bytes;
  int opens = 0;
  int closes = 0;
  bool fail_open = false;
  std::string late;
};

TEST(PrinterChannel, StatementsGiveTheExactByteStream) {
  RecordingDevice device;
  PrinterChannel printer(device);
  const std::string eighty(80, 'x');
  printer.PutText("AB");
  printer.LineEnd();
  printer.LineEnd();  // an empty line is CR LF alone
  printer.PutText(eighty);
  printer.LineEnd();  // the wrap's line end, then the statement's own: an empty line
  printer.PutText("0123456789");
  printer.TabTo(5);  // behind the column: a new line, then 4 blanks
  printer.PutText("P");
  printer.TabTo(10);  // ahead: blanks up to column 10
  printer.PutText("Q\rR");
  printer.LineEnd();
  EXPECT_EQ(device.bytes, "AB\r\n\r\n" + eighty + "\r\n\r\n0123456789\r\n    P    Q\r\nR\r\n");
  EXPECT_EQ(device.opens, 1);
  EXPECT_EQ(printer.column(), 0);
}

TEST(PrinterChannel, ColumnCountAndWrap) {
  struct Case {
    const char* name;
    void (*items)(PrinterChannel&);
    std::string bytes;
    int column;
  };
  const Case cases[] = {
      {"backspace takes one back, not below 0",
       [](PrinterChannel& p) { p.PutChars("\b" + std::string(79, 'a') + "\bb" + "cd"); },
       "\b" + std::string(79, 'a') + "\bbc\r\nd", 1},
      {"other control characters do not count",
       [](PrinterChannel& p) { p.PutChars(std::string(79, 'a') + "\t\x1b" + "b" + "c"); },
       std::string(79, 'a') + "\t\x1b" + "b\r\nc", 1},
      {"a line feed inside a text is written after a carriage return",
       [](PrinterChannel& p) { p.PutText("a\r\nb"); }, "a\r\n\nb", 1},
      {"template output wraps but never starts a line first",
       [](PrinterChannel& p) {
         p.PutText(std::string(70, 'a'));
         p.PutChars("0123456789ABC");
       },
       std::string(70, 'a') + "0123456789\r\nABC", 3},
      {"a text that fits the room stays on the line and wraps at its end",
       [](PrinterChannel& p) {
         p.PutText(std::string(70, 'a'));
         p.PutText("0123456789");
       },
       std::string(80, 'a').replace(70, 10, "0123456789") + "\r\n", 0},
      {"a text longer than the room starts a new line",
       [](PrinterChannel& p) {
         p.PutText(std::string(70, 'a'));
         p.PutText("0123456789A");
       },
       std::string(70, 'a') + "\r\n0123456789A", 11},
      {"a text of 256 or more starts a new line even at column 0",
       [](PrinterChannel& p) { p.PutText(std::string(256, 'z')); },
       "\r\n" + std::string(80, 'z') + "\r\n" + std::string(80, 'z') + "\r\n" +
           std::string(80, 'z') + "\r\n" + std::string(16, 'z'),
       16},
      {"a text of 255 at column 0 does not",
       [](PrinterChannel& p) { p.PutText(std::string(255, 'z')); },
       std::string(80, 'z') + "\r\n" + std::string(80, 'z') + "\r\n" + std::string(80, 'z') +
           "\r\n" + std::string(15, 'z'),
       15},
      {"TabTo takes the target modulo the width, and 0 or less as the first column",
       [](PrinterChannel& p) {
         p.TabTo(100);  // column 99 is 19
         p.PutText("a");
         p.TabTo(81);  // column 80 is 0: behind, so a new line
         p.PutText("b");
         p.TabTo(-3);
         p.PutText("c");
         p.TabTo(2);  // at the column already: nothing
         p.PutText("d");
       },
       std::string(19, ' ') + "a\r\nb\r\ncd", 2},
  };
  for (const Case& c : cases) {
    RecordingDevice device;
    PrinterChannel printer(device);
    c.items(printer);
    EXPECT_EQ(device.bytes, c.bytes) << c.name;
    EXPECT_EQ(printer.column(), c.column) << c.name;
  }
}

TEST(PrinterChannel, OpensOnTheFirstCharacterAndClosesOnce) {
  RecordingDevice device;
  PrinterChannel printer(device);
  printer.PutText("");
  printer.TabTo(1);
  EXPECT_EQ(device.opens, 0) << "nothing sent yet";
  EXPECT_EQ(printer.Close(), "");
  EXPECT_EQ(device.closes, 0) << "never opened, nothing to close";

  RecordingDevice used;
  PrinterChannel copies(used);
  for (int copy = 0; copy < 2; ++copy) {
    copies.PutText("LINE");
    copies.LineEnd();
  }
  used.late = "spooler said no";
  EXPECT_EQ(copies.Close(), "spooler said no");
  EXPECT_EQ(copies.Close(), "");
  EXPECT_EQ(used.opens, 1);
  EXPECT_EQ(used.closes, 1);
  EXPECT_EQ(used.bytes, "LINE\r\nLINE\r\n") << "nothing is added at the end";
}

TEST(PrinterChannel, FailedOpeningRaisesAndStillLetsTheDeviceReport) {
  RecordingDevice device;
  device.fail_open = true;
  device.late = "no such device";
  PrinterChannel printer(device);
  try {
    printer.PutText("X");
    FAIL() << "no error raised";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code, ErrorCode::kDeviceUnavailable);
  }
  EXPECT_EQ(device.bytes, "");
  EXPECT_EQ(printer.Close(), "no such device");
  EXPECT_EQ(device.closes, 1);
}

TEST(PrinterChannel, ConsolePrinterOutputLeavesTheScreen) {
  FakeTerminal terminal;
  RecordingDevice device;
  Console console(terminal, &device);
  console.MoveCursor(5, 7);
  console.PutText("ON SCREEN");
  const Screen before = console.screen();
  Output& paper = console.Printer();
  paper.PutText("FREQ:");
  paper.TabTo(10);
  paper.PutUsing("###.#", {14.5f});
  paper.PutLine();
  EXPECT_EQ(device.bytes, "FREQ:     14.5\r\n\r\n");
  EXPECT_EQ(ScreenText(console.screen()), ScreenText(before));
  EXPECT_EQ(console.screen().generation(), before.generation());
  EXPECT_EQ(console.screen().row(), before.row());
  EXPECT_EQ(console.screen().col(), before.col());
  console.PutText("!");  // the screen's output goes on where it was
  EXPECT_EQ(RowText(console.screen(), 5), "      ON SCREEN!");
  EXPECT_EQ(device.bytes.size(), 18u);
}

}  // namespace
}  // namespace vortelan
