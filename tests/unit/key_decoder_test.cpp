#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/key.hpp"

namespace vortelan {
namespace {

using Keys = std::vector<Key>;

// A key in the tables: a one-character text is an ordinary key, an empty one no key.
struct KeyOrNone {
  KeyOrNone(const char* text) {
    if (*text != '\0') key = Key::Char(*text);
  }
  KeyOrNone(Key k) : key(k) {}
  std::optional<Key> key;
};

// Keys in the tables: the texts of ordinary keys, or extended keys.
Keys KeysOf(const std::vector<KeyOrNone>& keys) {
  Keys out;
  for (const KeyOrNone& k : keys) out.push_back(*k.key);
  return out;
}

// Shows keys readably in failure messages.
std::string Show(const Keys& keys) {
  std::string out;
  for (const Key& key : keys) out += "[" + key.Name() + "]";
  return out;
}

struct BytesCase {
  const char* what;
  std::string bytes;
  std::vector<KeyOrNone> keys;
};

TEST(KeyDecoder, RawBytesGiveThePcKeys) {
  const BytesCase cases[] = {
      {"plain text", "a9 ", {"a", "9", " "}},
      {"Enter", "\r", {"\r"}},
      {"Ctrl-J stays a line feed", "\n", {"\n"}},
      {"DEL is Backspace", "\x7f", {"\b"}},
      {"Ctrl-H is Backspace", "\b", {"\b"}},
      {"Ctrl-C", "\x03", {"\x03"}},
      {"the null character is Ctrl-2", std::string(1, '\0'), {Key::Scan(scan::kCtrl2)}},
      {"a lone Esc", "\x1b", {"\x1b"}},
      {"two Escs", "\x1b\x1b", {"\x1b", "\x1b"}},
      {"Esc then a letter is Alt with it",
       "\x1b"
       "a",
       {Key::Scan(30)}},
      {"in either case", "\x1bQ", {Key::Scan(16)}},
      {"Alt-1",
       "\x1b"
       "1",
       {Key::Scan(scan::kAlt1)}},
      {"Alt-0",
       "\x1b"
       "0",
       {Key::Scan(129)}},
      {"Alt-minus and Alt-equals", "\x1b-\x1b=", {Key::Scan(130), Key::Scan(131)}},
      {"Alt with other characters is dropped", "\x1b,\x1b\r", {}},
      {"Esc O alone is Alt-O", "\x1bO", {Key::Scan(24)}},
      {"cursor keys, normal mode",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {Key::Scan(scan::kUp), Key::Scan(scan::kDown), Key::Scan(scan::kRight),
        Key::Scan(scan::kLeft)}},
      {"cursor keys, application mode",
       "\x1bOA\x1bOD",
       {Key::Scan(scan::kUp), Key::Scan(scan::kLeft)}},
      {"Home and End, every form",
       "\x1b[1~\x1b[4~\x1b[H\x1b[F\x1bOH\x1bOF\x1b[7~\x1b[8~",
       {Key::Scan(71), Key::Scan(79), Key::Scan(71), Key::Scan(79), Key::Scan(71), Key::Scan(79),
        Key::Scan(71), Key::Scan(79)}},
      {"Insert, Delete, Page Up, Page Down",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {Key::Scan(82), Key::Scan(83), Key::Scan(73), Key::Scan(81)}},
      {"Shift-Tab", "\x1b[Z", {Key::Scan(scan::kShiftTab)}},
      {"Ctrl with Left, Right, Home, End, Page Up, Page Down",
       "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
       {Key::Scan(115), Key::Scan(116), Key::Scan(119), Key::Scan(117), Key::Scan(132),
        Key::Scan(118)}},
      {"Shift with a cursor key is the key", "\x1b[1;2D\x1b[3;2~", {Key::Scan(75), Key::Scan(83)}},
      {"Ctrl or Alt with Up or Down is dropped", "\x1b[1;5A\x1b[1;3B\x1b[1;5B", {}},
      {"Alt with Left, Ctrl with Delete are dropped", "\x1b[1;3D\x1b[3;5~", {}},
      {"F1-F4 and F5-F12",
       "\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[23~\x1b[24~",
       {Key::Scan(59), Key::Scan(62), Key::Scan(63), Key::Scan(68), Key::Scan(133),
        Key::Scan(134)}},
      {"the old F1-F4", "\x1b[11~\x1b[14~", {Key::Scan(59), Key::Scan(62)}},
      {"function keys with Shift, Ctrl, Alt",
       "\x1b[1;2P\x1b[24;2~\x1b[15;5~\x1b[23;5~\x1b[1;3Q\x1b[24;3~\x1b[1;6P",
       {Key::Scan(84), Key::Scan(136), Key::Scan(98), Key::Scan(137), Key::Scan(105),
        Key::Scan(140), Key::Scan(94)}},
      {"an unknown sequence is dropped, the keys around it stay",
       "a\x1b[99~b\x1b[?1;2cc",
       {"a", "b", "c"}},
      {"a sequence cut short is dropped", "\x1b[1;5", {}},
      {"a sequence broken by a control key keeps the key", "\x1b[1\x03", {"\x03"}},
      {"a runaway sequence is given up at 16 bytes; what follows is typed",
       "\x1b[" + std::string(16, '1') + "x",
       {"1", "1", "x"}},
      {"the keypad in application mode gives digits",
       "\x1bOq\x1bOp\x1bOy\x1bOn\x1bOM",
       {"1", "0", "9", ".", "\r"}},
      {"UTF-8 back to code page 437", "\xe2\x96\x92\xc3\xa9\xc2\xb0", {"\xb1", "\x82", "\xf8"}},
      {"characters not in code page 437 are dropped",
       "\xe2\x82\xac"
       "a",
       {"a"}},
      {"broken UTF-8 is dropped",
       "\xff"
       "a\xc3",
       {"a"}},
  };
  for (const BytesCase& c : cases) {
    Keys got = DecodeBytes(c.bytes);
    Keys want = KeysOf(c.keys);
    EXPECT_EQ(got, want) << c.what << ": got " << Show(got) << ", expected " << Show(want);
  }
}

TEST(KeyDecoder, NamedKeysGiveThePcKeys) {
  const struct {
    const char* name;
    KeyOrNone key;
  } cases[] = {
      {"KEY_LEFT", Key::Scan(75)},
      {"KEY_HOME", Key::Scan(71)},
      {"KEY_NPAGE", Key::Scan(81)},
      {"KEY_IC", Key::Scan(82)},
      {"KEY_DC", Key::Scan(83)},
      {"KEY_BACKSPACE", "\b"},
      {"KEY_ENTER", "\r"},
      {"KEY_BTAB", Key::Scan(15)},
      {"KEY_BREAK", Key::Scan(0)},
      {"KEY_F(1)", Key::Scan(59)},
      {"KEY_F(10)", Key::Scan(68)},
      {"KEY_F(11)", Key::Scan(133)},
      {"KEY_F(12)", Key::Scan(134)},
      {"KEY_F(13)", Key::Scan(84)},
      {"KEY_F(22)", Key::Scan(93)},
      {"KEY_F(24)", Key::Scan(136)},
      {"KEY_F(25)", Key::Scan(94)},
      {"KEY_F(36)", Key::Scan(138)},
      {"KEY_F(37)", Key::Scan(94)},
      {"KEY_F(49)", Key::Scan(104)},
      {"KEY_F(60)", Key::Scan(140)},
      {"KEY_F(61)", ""},
      {"KEY_F(0)", ""},
      {"KEY_F(x)", ""},
      {"KEY_SLEFT", Key::Scan(75)},
      {"KEY_SR", Key::Scan(72)},
      {"KEY_SNEXT", Key::Scan(81)},
      {"kLFT", Key::Scan(75)},
      {"kUP", Key::Scan(72)},
      {"kLFT5", Key::Scan(115)},
      {"kRIT5", Key::Scan(116)},
      {"kHOM5", Key::Scan(119)},
      {"kEND5", Key::Scan(117)},
      {"kPRV5", Key::Scan(132)},
      {"kNXT5", Key::Scan(118)},
      {"kRIT6", Key::Scan(116)},
      {"kUP5", ""},
      {"kDN5", ""},
      {"kLFT3", ""},
      {"kDC5", ""},
      {"kIC5", ""},
      {"kHOM7", ""},
      {"kLFT9", ""},
      {"kUPx", ""},
      {"KEY_A1", Key::Scan(71)},
      {"KEY_C3", Key::Scan(81)},
      {"KEY_B2", ""},
      {"KEY_MOUSE", ""},
      {"KEY_RESIZE", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyForName(c.name), c.key.key) << c.name;
  }
}

TEST(KeyDecoder, NamedKeysAreAlsoKnownByTheirSequences) {
  const struct {
    const char* what;
    const char* name;
    std::string sequence;
    KeyOrNone key;
  } cases[] = {
      {"keypad 7", "KEY_A1", "\x1bOw", "7"},
      {"keypad 1", "KEY_C1", "\x1bOq", "1"},
      {"a terminal that names keypad 0 so", "KEY_C1", "\x1bOp", "0"},
      {"its Home, named ka1", "KEY_A1", "\x1b[1~", Key::Scan(71)},
      {"no sequence", "kLFT5", "", Key::Scan(115)},
      {"linux's Ctrl-Z, named kspd, is typed", "KEY_SUSPEND", "\x1a", "\x1a"},
      {"a one-byte Backspace", "KEY_BACKSPACE", "\x7f", "\b"},
      {"a Delete that sends DEL stays Delete", "KEY_DC", "\x7f", Key::Scan(scan::kDelete)},
      {"linux's Shift-Tab, named kcbt2", "kcbt2", "\x1b[Z", Key::Scan(scan::kShiftTab)},
      {"a name of its own for Ctrl-Left", "kxyz", "\x1b[1;5D", Key::Scan(scan::kCtrlLeft)},
      {"a name and a sequence unknown", "kxyz", "\x1b[99~", ""},
      {"a dropped combination stays dropped", "kUP5", "\x1b[1;5A", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyForNamedKey(c.name, c.sequence), c.key.key) << c.what;
  }
}

TEST(KeyDecoder, EscBeforeADecodedKeyAndFlushing) {
  KeyDecoder decoder;
  std::deque<Key> keys;
  decoder.PutChar(0x1b, keys);
  decoder.PutKey("KEY_F(1)", "", keys);  // Alt-F1
  decoder.PutChar(0x1b, keys);
  decoder.PutKey("KEY_UP", "", keys);  // Alt-Up: dropped
  decoder.PutKey("KEY_UP", "", keys);
  decoder.PutChar(0x1b, keys);
  decoder.PutChar('[', keys);
  decoder.PutKey("KEY_DOWN", "", keys);  // a sequence broken by a decoded key
  decoder.Flush(keys);
  decoder.PutChar(0x1b, keys);
  EXPECT_TRUE(keys.size() == 3);
  decoder.Flush(keys);  // nothing came after the Esc at once: a lone Esc
  decoder.Flush(keys);
  EXPECT_EQ(Keys(keys.begin(), keys.end()),
            KeysOf({Key::Scan(104), Key::Scan(72), Key::Scan(80), "\x1b"}));
}

// The sequences taught to ncurses read the same when they arrive undecoded, and none is
// taught twice.
TEST(KeyDecoder, FallbackSequencesAgreeWithTheRawReading) {
  std::set<std::string> seen;
  for (const NamedSequence& entry : FallbackSequences()) {
    EXPECT_TRUE(seen.insert(entry.sequence).second) << "twice: " << entry.sequence.substr(1);
    std::optional<Key> key = KeyForName(entry.name);
    Keys expected = key ? Keys{*key} : Keys{};
    EXPECT_EQ(DecodeBytes(entry.sequence), expected)
        << entry.sequence.substr(1) << " " << entry.name;
  }
  // The keys the menu and line input need under a terminal type that lacks them.
  for (const char* needed : {"\x1b[1;5D", "\x1b[1;5C", "\x1b[1;5H", "\x1b[1;5F", "\x1b[5;5~",
                             "\x1b[6;5~", "\x1b[1~", "\x1b[4~", "\x1b[1;2P"}) {
    EXPECT_TRUE(seen.count(needed)) << std::string(needed).substr(1);
  }
}

}  // namespace
}  // namespace vortelan
