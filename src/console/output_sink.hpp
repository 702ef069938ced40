#pragma once
// Where the output operations write: the screen or the printer channel. Each keeps its
// own writing position; text moves to a new line by the room rule, template output
// does not.

#include <string_view>

namespace vortelan {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void PutText(std::string_view text) = 0;   // with the room rule
  virtual void PutChars(std::string_view text) = 0;  // template output: no room rule
  virtual void TabTo(int column) = 0;
  virtual void LineEnd() = 0;
};

}  // namespace vortelan
