#pragma once
// A terminal whose waits for keys never sleep: what a literal polling loop costs. The
// benchmark's reference build runs on it; every other operation is the wrapped one's.

#include <deque>
#include <memory>
#include <utility>

#include "console/terminal.hpp"

namespace vortelan {

class BusyPollTerminal : public Terminal {
 public:
  explicit BusyPollTerminal(std::unique_ptr<Terminal> inner) : inner_(std::move(inner)) {}

  void Show(const Screen& screen, CursorShape cursor) override { inner_->Show(screen, cursor); }
  KeyWait ReadKeys(int, std::deque<Key>& keys) override { return inner_->ReadKeys(0, keys); }
  void Pause(int ms) override { inner_->Pause(ms); }
  void Bell() override { inner_->Bell(); }
  void BeforeClear(const Screen& screen) override { inner_->BeforeClear(screen); }
  void Finish(const Screen& screen) override { inner_->Finish(screen); }
  bool Interactive() const override { return inner_->Interactive(); }
  bool InputRedirected() const override { return inner_->InputRedirected(); }

 private:
  std::unique_ptr<Terminal> inner_;
};

}  // namespace vortelan
