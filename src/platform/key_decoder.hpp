#pragma once
// Turns what ncurses reads from a terminal (named function keys and characters,
// with escape sequences it did not know passed on as characters) into PC keys.

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace vortelan {

// The key that ncurses named ("KEY_LEFT", "KEY_F(13)", "kLFT5"), or none when the key
// is dropped: rare combinations, and names that mean nothing here.
std::optional<Key> KeyForName(std::string_view name);

// The same for a key whose terminal sequence is known too: the numeric keypad in
// application mode gives its digits and signs whatever terminfo calls its keys, a key
// bound to a single byte is that byte, and a name unknown here is read by its sequence.
std::optional<Key> KeyForNamedKey(std::string_view name, std::string_view sequence);

// An xterm-style escape sequence and the key name it stands for.
struct NamedSequence {
  std::string sequence;
  std::string name;
};

// The sequences the terminal may send that its terminfo entry can lack.
std::span<const NamedSequence> FallbackSequences();

class KeyDecoder {
 public:
  // A function key that ncurses decoded, by its keyname and the sequence bound to it.
  void PutKey(std::string_view name, std::string_view sequence, std::deque<Key>& keys);
  // One character of input (a Unicode code point).
  void PutChar(char32_t c, std::deque<Key>& keys);
  // No more input waits now: a pending Esc is a lone Esc, an unfinished sequence is dropped.
  void Flush(std::deque<Key>& keys);

 private:
  enum class State { kGround, kEscape, kCsi, kSs3 };
  void PutGround(char32_t c, std::deque<Key>& keys);
  void EndSequence(std::deque<Key>& keys);

  State state_ = State::kGround;
  std::string sequence_;
};

// The keys of a run of input bytes, read as UTF-8 with no key decoded by the terminal
// library and flushed at the end.
std::vector<Key> DecodeBytes(std::string_view bytes);

}  // namespace vortelan
