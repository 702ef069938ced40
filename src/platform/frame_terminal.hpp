#pragma once
// Standard output is not a terminal: the screen goes out as plain-text frames.

#include <string>

#include "console/terminal.hpp"
#include "platform/byte_keys.hpp"

namespace vortelan {

// The screen's 25 rows as UTF-8, trailing blanks cut, each ended by a newline,
// then a line holding a single form feed.
std::string RenderFrame(const Screen& screen);

class FrameTerminal : public Terminal {
 public:
  FrameTerminal(int in_fd, int out_fd) : keys_(in_fd), out_fd_(out_fd) {}

  void Show(const Screen&, CursorShape) override {}
  KeyWait ReadKeys(int timeout_ms, std::deque<Key>& keys) override {
    return keys_.ReadKeys(timeout_ms, keys);
  }
  void Pause(int ms) override { SleepInterruptibly(ms); }
  void Bell() override {}
  void BeforeClear(const Screen& screen) override { WriteFrame(screen); }
  void Finish(const Screen& screen) override {
    keys_.Restore();
    WriteFrame(screen);
  }
  bool Interactive() const override { return false; }
  bool InputRedirected() const override { return keys_.redirected(); }

 private:
  // Writes the screen as a frame unless it is blank or unchanged since the last; a
  // failed write throws StreamFailure, and nothing is written after it.
  void WriteFrame(const Screen& screen);

  ByteKeys keys_;
  int out_fd_;
  std::string last_frame_;
  bool broken_ = false;
};

}  // namespace vortelan
