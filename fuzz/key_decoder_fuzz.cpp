// The terminal key decoder: any bytes, and any mix of characters, named keys and
// flushes, give at most one key for each character, and printable text as itself.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/key.hpp"
#include "fuzz_check.hpp"
#include "platform/key_decoder.hpp"

namespace vortelan::fuzz {
namespace {

const char* const kNames[] = {
    "KEY_LEFT",  "KEY_RIGHT",  "KEY_UP", "KEY_DOWN", "KEY_HOME",      "KEY_END",   "KEY_PPAGE",
    "KEY_NPAGE", "KEY_IC",     "KEY_DC", "KEY_BTAB", "KEY_BACKSPACE", "KEY_ENTER", "KEY_F(",
    "kLFT5",     "kRIT5",      "kHOM5",  "kEND5",    "kPRV5",         "kNXT5",     "kUP3",
    "kDN7",      "KEY_RESIZE", "KEY_A1", "KEY_B2",   "KEY_C3",        "KEY_SLEFT", "KEY_MOUSE"};

// The characters that escape sequences are made of.
constexpr char kSequenceChars[] = "\x1b[O~;0123456789ABCDFHPQRSZabcmu\x7f \r";

}  // namespace
}  // namespace vortelan::fuzz

// Input: a byte choosing the way, then the bytes. Way 0: the bytes as a terminal's
// UTF-8. Otherwise operations: a byte saying which, then its data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vortelan;
  using namespace vortelan::fuzz;
  if (size < 1) return 0;
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    std::vector<Key> keys = DecodeBytes(input);
    FUZZ_CHECK(keys.size() <= input.size(), Quoted(input) + " gave more keys than bytes");
    // Printable ASCII is itself, key by key.
    bool printable = true;
    for (unsigned char c : input) printable = printable && c >= 0x20 && c < 0x7F;
    if (printable) {
      std::string back;
      for (Key key : keys) back += key.extended() ? '?' : key.character();
      FUZZ_CHECK(back == input, Quoted(input) + " gave " + Quoted(back));
    }
    return 0;
  }

  KeyDecoder decoder;
  std::deque<Key> keys;
  size_t fed = 0;
  for (size_t i = 0; i < input.size();) {
    uint8_t op = static_cast<uint8_t>(input[i++]);
    switch (op % 4) {
      case 0: {  // a code point of up to three bytes
        char32_t c = 0;
        for (int k = 0; k < 3 && i < input.size(); ++k) c = (c << 8) | uint8_t(input[i++]);
        decoder.PutChar(c % 0x110000, keys);
        ++fed;
        break;
      }
      case 1: {  // a named key: a known name (with a number for KEY_F() or a random tail)
        std::string name = kNames[(op / 4) % (sizeof kNames / sizeof kNames[0])];
        if (name == "KEY_F(") {
          name += std::to_string(i < input.size() ? uint8_t(input[i++]) % 70 : 1) + ")";
        } else if (op >= 128 && i < input.size()) {
          name += input[i++];
        }
        std::string sequence = input.substr(i, std::min<size_t>(4, input.size() - i));
        i += sequence.size();
        decoder.PutKey(name, sequence, keys);
        ++fed;
        break;
      }
      case 2:
        decoder.Flush(keys);
        break;
      default:
        decoder.PutChar(static_cast<unsigned char>(kSequenceChars[op / 4 % sizeof kSequenceChars]),
                        keys);
        ++fed;
        break;
    }
  }
  decoder.Flush(keys);
  FUZZ_CHECK(keys.size() <= fed, Quoted(input) + " gave more keys than inputs");
  return 0;
}
