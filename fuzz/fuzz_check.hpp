#pragma once
// FUZZ_CHECK: an invariant of a fuzz target. Unlike assert it holds in every build
// type; a failure prints the condition and the detail, then aborts so that libFuzzer
// keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, detail)                                                             \
  do {                                                                                            \
    if (!(condition)) {                                                                           \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n", __FILE__, __LINE__, #condition, \
                   std::string(detail).c_str());                                                  \
      std::abort();                                                                               \
    }                                                                                             \
  } while (false)

namespace vortelan::fuzz {

// The bytes of a text with the unprintable ones escaped, for the failure detail.
inline std::string Quoted(const std::string& text) {
  std::string out = "[";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "]";
}

}  // namespace vortelan::fuzz
