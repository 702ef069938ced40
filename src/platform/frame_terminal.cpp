#include "platform/frame_terminal.hpp"

#include <unistd.h>

#include <cerrno>

#include "platform/cp437.hpp"

namespace vortelan {

std::string RenderFrame(const Screen& screen) {
  std::string frame;
  for (int r = 1; r <= Screen::kRows; ++r) {
    int last = Screen::kCols;
    while (last > 0 && (screen.At(r, last).glyph == ' ' || screen.At(r, last).glyph == 0)) --last;
    for (int c = 1; c <= last; ++c) frame += Cp437ToUtf8(screen.At(r, c).glyph);
    frame += '\n';
  }
  frame += "\f\n";
  return frame;
}

void FrameTerminal::WriteFrame(const Screen& screen) {
  std::string frame = RenderFrame(screen);
  if (frame.find_first_not_of("\n\f") == std::string::npos) return;
  if (frame == last_frame_) return;
  last_frame_ = frame;
  const char* data = frame.data();
  size_t left = frame.size();
  while (left > 0) {
    ssize_t put = write(out_fd_, data, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return;  // a reader that went away loses the frames, nothing else
    }
    data += put;
    left -= static_cast<size_t>(put);
  }
}

}  // namespace vortelan
