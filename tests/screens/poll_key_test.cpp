// PollKey as the screens' polling loops see it: keys, dropped keys, the idle wait
// and the end of the input.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/key.hpp"

namespace vortelan {
namespace {

// Keys that are all waiting from the start; every wait and show is recorded.
class WaitingKeys : public Terminal {
 public:
  explicit WaitingKeys(std::vector<Key> keys, bool ends = true)
      : keys_(keys.begin(), keys.end()), ends_(ends) {}

  void Show(const Screen&, CursorShape) override { events.push_back("show"); }
  KeyWait ReadKeys(int timeout_ms, std::deque<Key>& keys) override {
    events.push_back("wait " + std::to_string(timeout_ms));
    if (keys_.empty()) return ends_ ? KeyWait::kEnded : KeyWait::kTimedOut;
    for (Key key : keys_) keys.push_back(key);
    keys_.clear();
    return KeyWait::kReady;
  }
  void Pause(int) override {}
  void Bell() override {}
  void Finish(const Screen&) override {}
  bool Interactive() const override { return true; }

  std::vector<std::string> events;

 private:
  std::deque<Key> keys_;
  bool ends_;
};

TEST(PollKey, GivesTheWaitingKeysInOrder) {
  WaitingKeys terminal({Key::Char('A'), Key::Scan(scan::kF1), Key::Char('\r'), Key::Char('\x1b')},
                       false);
  Console console(terminal);
  EXPECT_EQ(console.PollKey(), Key::Char('A'));
  EXPECT_EQ(console.PollKey(), Key::Scan(scan::kF1));
  EXPECT_EQ(console.PollKey(), Key::Char('\r'));
  EXPECT_EQ(console.PollKey(), Key::Char('\x1b'));
  EXPECT_EQ(console.PollKey(), std::nullopt);
}

TEST(PollKey, AnEmptyPollReturnsAtOnceAndOnlyTheNextOneWaits) {
  WaitingKeys terminal({}, false);
  Console console(terminal);
  EXPECT_EQ(console.PollKey(), std::nullopt);
  EXPECT_EQ(terminal.events, std::vector<std::string>{"wait 0"});
  terminal.events.clear();
  // The loop is idle: it shows what it drew, then sleeps for a key with a time-out.
  EXPECT_EQ(console.PollKey(), std::nullopt);
  EXPECT_EQ(terminal.events, (std::vector<std::string>{"show", "wait 100"}));
}

// A loop that writes its prompt again on every pass, as the menu and the questions do:
// once a pass changes nothing, the wait has no time-out; a pass that changes the screen
// (or a key) brings the time-out back, so such a loop still runs as written.
TEST(PollKey, AnIdleLoopSleepsWithoutTimeOutOnceAPassChangesNothing) {
  WaitingKeys terminal({}, false);
  Console console(terminal);
  auto pass = [&](std::string_view prompt) {
    console.MoveCursor(20, 1);
    console.PutText(prompt);
    return console.PollKey();
  };
  EXPECT_EQ(pass("CHOOSE:"), std::nullopt);
  EXPECT_EQ(pass("CHOOSE:"), std::nullopt);
  EXPECT_EQ(pass("CHOOSE:"), std::nullopt);
  EXPECT_EQ(terminal.events,
            (std::vector<std::string>{"wait 0", "show", "wait 100", "show", "wait -1"}));

  terminal.events.clear();
  EXPECT_EQ(pass("CHOSEN:"), std::nullopt);  // this pass changed the screen
  EXPECT_EQ(terminal.events, (std::vector<std::string>{"show", "wait 100"}));
}

TEST(PollKey, CtrlBreakIsDroppedAndThePollLooksAgain) {
  {
    WaitingKeys terminal({Key::Scan(scan::kBreak), Key::Char('x')}, false);
    Console console(terminal);
    EXPECT_EQ(console.PollKey(), Key::Char('x'));
  }
  {
    WaitingKeys terminal({Key::Scan(scan::kBreak)}, false);
    Console console(terminal);
    EXPECT_EQ(console.PollKey(), std::nullopt);
    terminal.events.clear();
    EXPECT_EQ(console.PollKey(), std::nullopt);  // the dropped key did not count as a key
    EXPECT_EQ(terminal.events, (std::vector<std::string>{"show", "wait 100"}));
  }
}

TEST(PollKey, TheEndOfTheInputEndsTheProgramQuietlyOnceItsKeysAreRead) {
  WaitingKeys terminal({Key::Char('1'), Key::Scan(scan::kBreak)});
  Console console(terminal);
  EXPECT_EQ(console.PollKey(), Key::Char('1'));
  const uint64_t before = console.screen().generation();
  try {
    console.PollKey();
    ADD_FAILURE() << "the poll returned after the end of the input";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(console.screen().generation(), before);  // no message
}

}  // namespace
}  // namespace vortelan
