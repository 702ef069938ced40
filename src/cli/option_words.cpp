#include "cli/option_words.hpp"

#include <optional>

#include "numeric/printable_text.hpp"

namespace vortelan {

namespace {

// A word that starts like an option but reads as a number ("-5") is an operand.
bool IsOptionWord(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  return !((word[1] >= '0' && word[1] <= '9') || word[1] == '.');
}

}  // namespace

Result<CommandWords> SplitOptionWords(
    std::span<const std::string_view> words,
    const std::function<OptionKind(std::string_view name)>& kind_of) {
  CommandWords split;
  bool options_end = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (options_end || !IsOptionWord(word)) {
      split.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      options_end = true;
      continue;
    }
    if (word == "--help" || word == "-h") {
      split.help = true;
      return split;
    }
    std::string_view name = word;
    std::optional<std::string_view> value;
    if (std::size_t equals = word.find('=');
        word.starts_with("--") && equals != std::string_view::npos) {
      name = word.substr(0, equals);
      value = word.substr(equals + 1);
    }
    const OptionKind kind = kind_of(name);
    if (kind == OptionKind::kUnknown) {
      return Failure{"unknown option '" + Printable(word) + "'"};
    }
    if (kind == OptionKind::kFlag) {
      if (value) {
        return Failure{"option '" + Printable(name) + "' takes no value"};
      }
      value = "";
    } else if (!value) {
      if (i + 1 == words.size()) {
        return Failure{"option '" + Printable(name) + "' needs a value"};
      }
      value = words[++i];
    }
    split.options.push_back({name, *value});
  }
  return split;
}

}  // namespace vortelan
