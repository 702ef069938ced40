// Frames on a redirected standard output: when a frame is written, and what it holds.
#include "platform/frame_terminal.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace vortelan {
namespace {

// What the terminal wrote so far to its output, a memory file.
class Output {
 public:
  Output() : fd_(memfd_create("frames", 0)) {}
  ~Output() { close(fd_); }
  int fd() const { return fd_; }
  std::string Text() const {
    std::string text(static_cast<size_t>(lseek(fd_, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    return text;
  }

 private:
  int fd_;
};

std::string Frame(const std::string& rows_before_blank_ones, int rows_used) {
  return rows_before_blank_ones + std::string(Screen::kRows - rows_used, '\n') + "\f\n";
}

TEST(FrameTerminal, RowsAsUtf8WithTrailingBlanksCutThenAFormFeedLine) {
  Screen screen;
  screen.MoveCursor(2, 3);
  screen.PutText("AB  ");
  screen.PutChar(Screen::kShade);
  screen.PutText("   ");
  screen.MoveCursor(25, 80);
  screen.PutText("Z");
  std::string expected =
      "\n  AB  \u2592\n" + std::string(22, '\n') + std::string(79, ' ') + "Z\n\f\n";
  EXPECT_EQ(RenderFrame(screen), expected);
}

TEST(FrameTerminal, WritesBeforeAClearAndAtTheEndOnlyWhatChangedAndNeverABlankScreen) {
  Output out;
  FrameTerminal terminal(-1, out.fd());
  Screen screen;
  terminal.BeforeClear(screen);  // the blank screen at the start
  EXPECT_EQ(out.Text(), "");

  screen.PutText("MENU");
  terminal.BeforeClear(screen);
  const std::string menu = Frame("MENU\n", 1);
  EXPECT_EQ(out.Text(), menu);

  terminal.BeforeClear(screen);  // the same menu drawn again
  EXPECT_EQ(out.Text(), menu);

  screen.ClearScreen();
  terminal.Finish(screen);  // ended on a cleared screen
  EXPECT_EQ(out.Text(), menu);

  screen.PutText("Overflow");
  terminal.Finish(screen);  // a report in the final screen
  EXPECT_EQ(out.Text(), menu + Frame("Overflow\n", 1));
}

}  // namespace
}  // namespace vortelan
