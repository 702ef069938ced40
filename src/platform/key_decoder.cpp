#include "platform/key_decoder.hpp"

#include <charconv>
#include <optional>

#include "console/key.hpp"
#include "platform/cp437.hpp"

namespace vortelan {

namespace {

constexpr char32_t kEsc = 0x1B;

// The cursor block: the terminfo stem of the modified forms, the ncurses name of the
// plain key, its scan code and that of its Ctrl form (0 where the PC reports none).
struct CursorKey {
  std::string_view stem;
  std::string_view plain_name;
  std::string_view shift_name;
  uint8_t plain;
  uint8_t ctrl;
};

constexpr CursorKey kCursorKeys[] = {
    {"LFT", "KEY_LEFT", "KEY_SLEFT", scan::kLeft, scan::kCtrlLeft},
    {"RIT", "KEY_RIGHT", "KEY_SRIGHT", scan::kRight, scan::kCtrlRight},
    {"UP", "KEY_UP", "KEY_SR", scan::kUp, 0},
    {"DN", "KEY_DOWN", "KEY_SF", scan::kDown, 0},
    {"HOM", "KEY_HOME", "KEY_SHOME", scan::kHome, scan::kCtrlHome},
    {"END", "KEY_END", "KEY_SEND", scan::kEnd, scan::kCtrlEnd},
    {"PRV", "KEY_PPAGE", "KEY_SPREVIOUS", scan::kPageUp, scan::kCtrlPageUp},
    {"NXT", "KEY_NPAGE", "KEY_SNEXT", scan::kPageDown, scan::kCtrlPageDown},
    {"IC", "KEY_IC", "KEY_SIC", scan::kInsert, 0},
    {"DC", "KEY_DC", "KEY_SDC", scan::kDelete, 0},
};

// The final byte of the CSI 1;m X and SS3 X forms, and the number of the CSI n;m ~ form.
struct CursorCode {
  std::string_view stem;
  char final;  // 0: none
  int number;  // 0: none
};

constexpr CursorCode kCursorCodes[] = {
    {"UP", 'A', 0},  {"DN", 'B', 0}, {"RIT", 'C', 0}, {"LFT", 'D', 0}, {"HOM", 'H', 1},
    {"END", 'F', 4}, {"IC", 0, 2},   {"DC", 0, 3},    {"PRV", 0, 5},   {"NXT", 0, 6},
};

// The numeric keypad in application mode, whatever terminfo names its keys: a PC keypad
// with Num Lock on gives the digits.
struct KeypadKey {
  char final;
  char key;
};

constexpr KeypadKey kKeypad[] = {{'p', '0'}, {'q', '1'},  {'r', '2'}, {'s', '3'}, {'t', '4'},
                                 {'u', '5'}, {'v', '6'},  {'w', '7'}, {'x', '8'}, {'y', '9'},
                                 {'n', '.'}, {'M', '\r'}, {'k', '+'}, {'m', '-'}, {'j', '*'},
                                 {'o', '/'}, {'l', ','}};

std::optional<char> KeypadChar(std::string_view sequence) {
  if (sequence.size() != 3 || sequence[0] != '\x1b' || sequence[1] != 'O') return std::nullopt;
  for (const KeypadKey& k : kKeypad) {
    if (k.final == sequence[2]) return k.key;
  }
  return std::nullopt;
}

// xterm's modifier parameter: 2 Shift, 3 Alt, 4 Shift-Alt, 5 Ctrl, 6 Ctrl-Shift, 7 Ctrl-Alt,
// 8 all three. The PC reports Shift with a cursor key as the key itself.
std::optional<Key> ModifiedCursorKey(const CursorKey& key, int modifier) {
  switch (modifier) {
    case 1:
    case 2:
      return Key::Scan(key.plain);
    case 5:
    case 6:
      if (key.ctrl) return Key::Scan(key.ctrl);
      return std::nullopt;
    default:
      return {};
  }
}

// KEY_F(n) numbered as xterm does: twelve keys alone, then with Shift, Ctrl, Ctrl-Shift, Alt.
std::optional<Key> FunctionKey(int n) {
  if (n < 1 || n > 60) return {};
  int group = (n - 1) / 12;
  int f = (n - 1) % 12 + 1;
  static constexpr uint8_t kFirst[] = {scan::kF1, scan::kShiftF1, scan::kCtrlF1, scan::kCtrlF1,
                                       scan::kAltF1};
  static constexpr uint8_t kEleventh[] = {scan::kF11, scan::kShiftF11, scan::kCtrlF11,
                                          scan::kCtrlF11, scan::kAltF11};
  if (f <= 10) return Key::Scan(static_cast<uint8_t>(kFirst[group] + f - 1));
  return Key::Scan(static_cast<uint8_t>(kEleventh[group] + f - 11));
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// n of the ncurses name KEY_F(n); none for any other name.
std::optional<int> FunctionKeyNumber(std::string_view name) {
  if (!name.starts_with("KEY_F(") || !name.ends_with(")")) return std::nullopt;
  return Number(name.substr(6, name.size() - 7));
}

// The terminfo names of the keypad (ka1 upper left ... kc3 lower right) by their place.
std::optional<Key> KeypadByPlace(std::string_view name) {
  if (name == "KEY_A1") return Key::Scan(scan::kHome);
  if (name == "KEY_A3") return Key::Scan(scan::kPageUp);
  if (name == "KEY_C1") return Key::Scan(scan::kEnd);
  if (name == "KEY_C3") return Key::Scan(scan::kPageDown);
  return {};
}

std::vector<NamedSequence> BuildFallbacks() {
  std::vector<NamedSequence> table;
  auto add = [&](std::string sequence, std::string name) {
    table.push_back({std::move(sequence), std::move(name)});
  };
  const std::string csi = "\x1b[";
  const std::string ss3 = "\x1bO";
  for (const CursorCode& code : kCursorCodes) {
    const CursorKey* key = nullptr;
    for (const CursorKey& k : kCursorKeys) {
      if (k.stem == code.stem) key = &k;
    }
    std::string plain(key->plain_name);
    if (code.final) {
      add(csi + code.final, plain);
      add(ss3 + code.final, plain);
    }
    if (code.number) add(csi + std::to_string(code.number) + "~", plain);
    for (int m = 2; m <= 8; ++m) {
      std::string name(1, 'k');
      name.append(code.stem);
      if (m > 2) name += std::to_string(m);
      if (code.final) add(csi + "1;" + std::to_string(m) + code.final, name);
      if (code.number) add(csi + std::to_string(code.number) + ";" + std::to_string(m) + "~", name);
    }
  }
  // rxvt's Home and End.
  add(csi + "7~", "KEY_HOME");
  add(csi + "8~", "KEY_END");
  add(csi + "Z", "KEY_BTAB");
  // F1-F12 alone and with the modifiers that xterm numbers as F13-F60.
  static constexpr int kTilde[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  static constexpr int kGroupOfModifier[] = {-1, -1, 1, 4, -1, 2, 3, -1, -1};
  for (int f = 1; f <= 12; ++f) {
    std::string plain = "KEY_F(" + std::to_string(f) + ")";
    if (f <= 4) add(ss3 + static_cast<char>('P' + f - 1), plain);
    add(csi + std::to_string(kTilde[f - 1]) + "~", plain);
    for (int m = 2; m <= 8; ++m) {
      int group = kGroupOfModifier[m];
      if (group < 0) continue;
      std::string name = "KEY_F(" + std::to_string(group * 12 + f) + ")";
      if (f <= 4) add(csi + "1;" + std::to_string(m) + static_cast<char>('P' + f - 1), name);
      add(csi + std::to_string(kTilde[f - 1]) + ";" + std::to_string(m) + "~", name);
    }
  }
  return table;
}

std::optional<Key> KeyForSequence(std::string_view sequence) {
  if (auto c = KeypadChar(sequence)) return Key::Char(*c);
  for (const NamedSequence& entry : FallbackSequences()) {
    if (entry.sequence == sequence) return KeyForName(entry.name);
  }
  return {};
}

// Alt with a letter, a digit, minus or equals; none for any other character.
std::optional<Key> AltKey(char32_t c) {
  if (c >= 0x80) return {};
  char ch = static_cast<char>(c);
  if (uint8_t s = AltLetterScan(ch)) return Key::Scan(s);
  if (ch >= '1' && ch <= '9') return Key::Scan(static_cast<uint8_t>(scan::kAlt1 + ch - '1'));
  if (ch == '0') return Key::Scan(scan::kAlt1 + 9);
  if (ch == '-') return Key::Scan(scan::kAlt1 + 10);
  if (ch == '=') return Key::Scan(scan::kAlt1 + 11);
  return {};
}

void Deliver(std::optional<Key> key, std::deque<Key>& keys) {
  if (key) keys.push_back(*key);
}

}  // namespace

std::optional<Key> KeyForName(std::string_view name) {
  if (name == "KEY_BACKSPACE") return Key::Char('\b');
  if (name == "KEY_ENTER") return Key::Char('\r');
  if (name == "KEY_BTAB") return Key::Scan(scan::kShiftTab);
  if (name == "KEY_BREAK") return Key::Scan(scan::kBreak);
  if (auto n = FunctionKeyNumber(name)) return FunctionKey(*n);
  for (const CursorKey& key : kCursorKeys) {
    if (name == key.plain_name || name == key.shift_name) return Key::Scan(key.plain);
    // kLFT (Shift-Left), kLFT3 ... kLFT8: the extended capabilities of the modified keys.
    if (name.size() > 1 && name[0] == 'k' && name.substr(1).starts_with(key.stem)) {
      std::string_view rest = name.substr(1 + key.stem.size());
      if (rest.empty()) return ModifiedCursorKey(key, 2);
      if (rest.size() == 1 && rest[0] >= '3' && rest[0] <= '8') {
        return ModifiedCursorKey(key, rest[0] - '0');
      }
    }
  }
  return KeypadByPlace(name);
}

std::optional<Key> KeyForNamedKey(std::string_view name, std::string_view sequence) {
  if (auto c = KeypadChar(sequence)) return Key::Char(*c);
  if (auto key = KeyForName(name)) return key;
  // A key with no meaning here bound to one byte is that byte as typed: linux names
  // Ctrl-Z kspd. (A known name wins: sun's and cons25's Delete send DEL.)
  if (sequence.size() == 1) {
    std::vector<Key> typed = DecodeBytes(sequence);
    if (typed.empty()) return std::nullopt;
    return typed.front();
  }
  // A name of the terminal's own for a sequence we know (linux calls CSI Z kcbt2).
  return KeyForSequence(sequence);
}

std::span<const NamedSequence> FallbackSequences() {
  static const std::vector<NamedSequence> kTable = BuildFallbacks();
  return kTable;
}

void KeyDecoder::PutKey(std::string_view name, std::string_view sequence, std::deque<Key>& keys) {
  if (state_ == State::kEscape) {
    // Esc at once before a function key: Alt with it, which the PC reports for F1-F12 only.
    state_ = State::kGround;
    auto n = FunctionKeyNumber(name);
    if (n && *n >= 1 && *n <= 12) Deliver(FunctionKey(*n + 48), keys);
    return;
  }
  state_ = State::kGround;  // an unfinished sequence is dropped
  Deliver(KeyForNamedKey(name, sequence), keys);
}

void KeyDecoder::PutChar(char32_t c, std::deque<Key>& keys) {
  switch (state_) {
    case State::kGround:
      PutGround(c, keys);
      return;
    case State::kEscape:
      if (c == '[') {
        state_ = State::kCsi;
        sequence_ = "\x1b[";
      } else if (c == 'O') {
        state_ = State::kSs3;
        sequence_ = "\x1bO";
      } else if (c == kEsc) {
        Deliver(Key::Char('\x1b'), keys);  // the first of two is a lone Esc; the second waits
      } else {
        state_ = State::kGround;
        Deliver(AltKey(c), keys);
      }
      return;
    case State::kCsi:
      if (c >= 0x20 && c <= 0x3F && sequence_.size() < 16) {
        sequence_ += static_cast<char>(c);
      } else if (c >= 0x40 && c <= 0x7E) {
        sequence_ += static_cast<char>(c);
        EndSequence(keys);
      } else {
        state_ = State::kGround;  // not a sequence after all: drop what came so far
        PutGround(c, keys);
      }
      return;
    case State::kSs3:
      if (c >= 0x40 && c <= 0x7E) {
        sequence_ += static_cast<char>(c);
        EndSequence(keys);
      } else {
        state_ = State::kGround;
        PutGround(c, keys);
      }
      return;
  }
}

void KeyDecoder::PutGround(char32_t c, std::deque<Key>& keys) {
  if (c == kEsc) {
    state_ = State::kEscape;
  } else if (c == 0) {
    Deliver(Key::Scan(scan::kCtrl2), keys);
  } else if (c == 0x7F) {
    Deliver(Key::Char('\b'), keys);
  } else if (c < 0x80) {
    Deliver(Key::Char(static_cast<char>(c)), keys);
  } else if (int code = UnicodeToCp437(c); code > 0) {
    Deliver(Key::Char(static_cast<char>(code)), keys);
  }
}

void KeyDecoder::EndSequence(std::deque<Key>& keys) {
  state_ = State::kGround;
  Deliver(KeyForSequence(sequence_), keys);
}

void KeyDecoder::Flush(std::deque<Key>& keys) {
  State state = state_;
  state_ = State::kGround;
  if (state == State::kEscape) Deliver(Key::Char('\x1b'), keys);
  if (state == State::kSs3) Deliver(AltKey('O'), keys);  // Esc O with nothing after it
}

std::vector<Key> DecodeBytes(std::string_view bytes) {
  KeyDecoder decoder;
  std::deque<Key> keys;
  size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    int extra = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
    if (extra < 0 || i + extra >= bytes.size()) {
      ++i;  // a byte that starts no character, or a character cut short
      continue;
    }
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    decoder.PutChar(c, keys);
  }
  decoder.Flush(keys);
  return {keys.begin(), keys.end()};
}

}  // namespace vortelan
