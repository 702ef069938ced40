#pragma once
// A command's words split into operands and options with their values, for the verbs
// whose options a table (or two) knows: "--name value", "--name=value", "--" ends the
// options, "--help"/"-h" asks for the usage, and "-5" is a number, not an option.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/result.hpp"

namespace vortelan {

enum class OptionKind { kUnknown, kFlag, kValued };

struct OptionWord {
  std::string_view name;
  std::string_view value;  // empty for a flag
};

struct CommandWords {
  std::vector<std::string_view> operands;
  std::vector<OptionWord> options;
  bool help = false;
};

// The words, or the first refusal: an unknown option, a value missing or not taken.
Result<CommandWords> SplitOptionWords(
    std::span<const std::string_view> words,
    const std::function<OptionKind(std::string_view name)>& kind_of);

}  // namespace vortelan
