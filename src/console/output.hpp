#pragma once
// The output operations that the screens write with, on one sink: the screen, or the
// printer for a hard copy.

#include <initializer_list>
#include <string_view>

#include "console/output_sink.hpp"
#include "numeric/single.hpp"

namespace vortelan {

class Output {
 public:
  explicit Output(OutputSink& sink) : sink_(sink) {}

  void PutText(std::string_view text) { sink_.PutText(text); }
  void PutLine(std::string_view text = {}) {
    sink_.PutText(text);
    sink_.LineEnd();
  }
  void TabTo(int column) { sink_.TabTo(column); }
  // The plain form, placed by the room rule as a text is.
  void PutNumber(Single value);
  // The values through the template, then a line end.
  void PutUsing(std::string_view tmpl, std::initializer_list<Single> values);

 private:
  OutputSink& sink_;
};

}  // namespace vortelan
