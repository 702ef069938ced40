// PollKey as the screens' polling loops see it: key texts, dropped keys, the idle wait
// and the end of the input.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/keys.hpp"

namespace vortelan {
namespace {

// Keys that are all waiting from the start; every wait and show is recorded.
class WaitingKeys : public Terminal {
 public:
  explicit WaitingKeys(std::vector<std::string> keys, bool ends = true)
      : keys_(keys.begin(), keys.end()), ends_(ends) {}

  void Show(const Screen&, CursorShape) override { events.push_back("show"); }
  KeyWait ReadKeys(int timeout_ms, std::deque<std::string>& keys) override {
    events.push_back("wait " + std::to_string(timeout_ms));
    if (keys_.empty()) return ends_ ? KeyWait::kEnded : KeyWait::kKeys;
    for (auto& key : keys_) keys.push_back(std::move(key));
    keys_.clear();
    return KeyWait::kKeys;
  }
  void Pause(int) override {}
  void Bell() override {}
  void Finish(const Screen&) override {}
  bool Interactive() const override { return true; }

  std::vector<std::string> events;

 private:
  std::deque<std::string> keys_;
  bool ends_;
};

TEST(PollKey, GivesTheWaitingKeysInOrderAsTheirTexts) {
  WaitingKeys terminal({"A", ExtendedKey(scan::kF1), "\r", "\x1b"}, false);
  Console console(terminal);
  EXPECT_EQ(console.PollKey(), "A");
  EXPECT_EQ(console.PollKey(), std::string("\0\x3b", 2));
  EXPECT_EQ(console.PollKey(), "\r");
  EXPECT_EQ(console.PollKey(), "\x1b");
  EXPECT_EQ(console.PollKey(), "");
}

TEST(PollKey, AnEmptyPollReturnsAtOnceAndOnlyTheNextOneWaits) {
  WaitingKeys terminal({}, false);
  Console console(terminal);
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(terminal.events, std::vector<std::string>{"wait 0"});
  terminal.events.clear();
  // The loop is idle: it shows what it drew, then sleeps for a key with a time-out.
  EXPECT_EQ(console.PollKey(), "");
  EXPECT_EQ(terminal.events, (std::vector<std::string>{"show", "wait 100"}));
}

TEST(PollKey, CtrlBreakIsDroppedAndThePollLooksAgain) {
  {
    WaitingKeys terminal({ExtendedKey(scan::kBreak), "x"}, false);
    Console console(terminal);
    EXPECT_EQ(console.PollKey(), "x");
  }
  {
    WaitingKeys terminal({ExtendedKey(scan::kBreak)}, false);
    Console console(terminal);
    EXPECT_EQ(console.PollKey(), "");
    terminal.events.clear();
    EXPECT_EQ(console.PollKey(), "");  // the dropped key did not count as a key
    EXPECT_EQ(terminal.events, (std::vector<std::string>{"show", "wait 100"}));
  }
}

TEST(PollKey, TheEndOfTheInputEndsTheProgramQuietlyOnceItsKeysAreRead) {
  WaitingKeys terminal({"1", ExtendedKey(scan::kBreak)});
  Console console(terminal);
  EXPECT_EQ(console.PollKey(), "1");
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
