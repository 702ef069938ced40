#include "cli/option_rows.hpp"

#include <algorithm>

#include "numeric/printable_text.hpp"

namespace vortelan {

std::string ValueRefusal(std::string_view name, std::string_view value, std::string_view what) {
  return std::string(name) + ": '" + Printable(value) + "' is not " + std::string(what);
}

std::string OptionWordsOf(std::string_view name, std::string_view argument) {
  std::string words(name);
  if (!argument.empty()) words += " " + std::string(argument);
  return words;
}

std::string OptionHelpLines(std::string_view words, std::string_view help, std::size_t column) {
  std::string line = "  " + std::string(words);
  line.resize(std::max(column, line.size() + 1), ' ');
  std::string lines;
  while (true) {
    std::size_t end = help.find('\n');
    lines += line + std::string(help.substr(0, end)) + "\n";
    if (end == std::string_view::npos) break;
    help.remove_prefix(end + 1);
    line.assign(column, ' ');
  }
  return lines;
}

}  // namespace vortelan
