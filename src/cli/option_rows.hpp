#pragma once
// A verb's options as rows: the name, the value's name in the help (empty: a flag), how
// the value is read into the verb's words, and the help. The verb's parse, its
// refusals and its help's option lines are made from its rows, so an option is one row.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/option_words.hpp"

namespace vortelan {

template <typename Words>
struct OptionRow {
  std::string_view name;
  std::string_view argument;
  // Reads the value (empty for a flag) into the words: the refusal, or "".
  std::string (*apply)(std::string_view name, std::string_view value, Words& words);
  std::string_view help;  // lines joined by '\n'
};

// "  WORDS" and the help from `column` on, its further lines under it.
std::string OptionHelpLines(std::string_view words, std::string_view help, std::size_t column);

// "NAME: 'VALUE' is not WHAT", the value made safe to show.
std::string ValueRefusal(std::string_view name, std::string_view value, std::string_view what);

// "NAME ARG".
std::string OptionWordsOf(std::string_view name, std::string_view argument);

template <typename Words>
const OptionRow<Words>* FindOptionRow(std::span<const OptionRow<Words>> rows,
                                      std::string_view name) {
  for (const OptionRow<Words>& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

template <typename Words>
std::string OptionRowsHelp(std::span<const OptionRow<Words>> rows, std::size_t column) {
  std::string help;
  for (const OptionRow<Words>& row : rows)
    help += OptionHelpLines(OptionWordsOf(row.name, row.argument), row.help, column);
  return help;
}

template <typename Words>
OptionKind OptionKindOf(std::span<const OptionRow<Words>> rows, std::string_view name) {
  const OptionRow<Words>* row = FindOptionRow(rows, name);
  if (!row) return OptionKind::kUnknown;
  return row->argument.empty() ? OptionKind::kFlag : OptionKind::kValued;
}

// The words split by the rows and every option read into `into`: the operands, or the
// first refusal.
template <typename Words>
Result<CommandWords> ReadOptionRows(std::span<const std::string_view> words,
                                    std::span<const OptionRow<Words>> rows, Words& into) {
  Result<CommandWords> split =
      SplitOptionWords(words, [rows](std::string_view name) { return OptionKindOf(rows, name); });
  if (!split || split->help) return split;
  for (const OptionWord& option : split->options) {
    std::string error = FindOptionRow(rows, option.name)->apply(option.name, option.value, into);
    if (!error.empty()) return Failure{std::move(error)};
  }
  return split;
}

}  // namespace vortelan
