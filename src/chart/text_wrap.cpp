#include "chart/text_wrap.hpp"

namespace vortelan {

std::string Wrapped(std::string_view text, std::size_t width, std::string_view indent) {
  std::string out;
  std::string line;
  bool first = true;
  while (!text.empty()) {
    std::size_t end = text.find(' ');
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (word.empty()) continue;
    const std::size_t start = first ? 0 : indent.size();
    if (line.size() > start && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line = std::string(indent);
      first = false;
    } else if (line.size() > start) {
      line += ' ';
    }
    if (line.empty() && !first) line = std::string(indent);
    line += word;
  }
  return line.empty() ? out : out + line + "\n";
}

}  // namespace vortelan
