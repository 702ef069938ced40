/*
 * Turns the screen into text and writes it out, comparing whole rendered frames to skip repeats.
 */
#include "platform/frame_terminal.hpp"

#include "numeric/fatal.hpp"
#include "platform/cp437.hpp"
#include "sys/full_write.hpp"

namespace vortelan {

std::string RenderFrame(const Screen& screen) {
  std::string frame;
  for (int r = 1; r <= Screen::kRows; ++r) {
    // Glyph 0 counts as blank too; an empty row reaches 0 and yields a bare newline.
    int last = Screen::kCols;
    while (last > 0 && (screen.At(r, last).glyph == ' ' || screen.At(r, last).glyph == 0)) --last;
    for (int c = 1; c <= last; ++c) frame += Cp437ToUtf8(screen.At(r, c).glyph);
    frame += '\n';
  }
  frame += "\f\n";
  return frame;
}

void FrameTerminal::WriteFrame(const Screen& screen) {
  if (broken_) return;
  std::string frame = RenderFrame(screen);
  // A blank frame leaves last_frame_ alone, so the same text before and after it goes out once.
  if (frame.find_first_not_of("\n\f") == std::string::npos) return;
  if (frame == last_frame_) return;
  last_frame_ = frame;
  if (Status written = WriteFully(out_fd_, frame); !written) {
    // Set before the throw, so a later Finish returns without writing or throwing again.
    broken_ = true;
    throw StreamFailure{"standard output", written.failure().error};
  }
}

}  // namespace vortelan
