#pragma once
// Fuzz input as keys for the fake terminal: a byte is an ordinary key; 0 and a scan
// code is an extended key; 0 and 0 switches between keys that arrive one at a time
// (when the program waits) and keys typed ahead in one batch.

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/key.hpp"
#include "fakes/fake_terminal.hpp"

namespace vortelan::fuzz {

inline void QueueKeys(const uint8_t* data, size_t size, FakeTerminal& terminal) {
  bool ahead = false;
  std::string batch;
  auto flush = [&] {
    if (!batch.empty()) terminal.Type(batch);
    batch.clear();
  };
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      uint8_t scan = data[++i];
      if (scan == 0) {
        flush();
        ahead = !ahead;
        continue;
      }
      flush();
      terminal.Press(Key::Scan(scan));
    } else if (ahead) {
      batch += static_cast<char>(data[i]);
    } else {
      terminal.Press(Key::Char(static_cast<char>(data[i])));
    }
  }
  flush();
}

}  // namespace vortelan::fuzz
