#pragma once
// A request seen as the tests of the words ask about it: what it runs, what a usage
// error or an answer says (as the program writes them), and the check family's words.

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/check_arguments.hpp"
#include "cli/check_option_table.hpp"
#include "cli/requests.hpp"

namespace vortelan {

enum class Action { kRun, kAnswer, kCheck, kMeasure, kOptimise };

struct CommandLineView {
  Action action = Action::kRun;
  int status = 0;
  std::string out, err;
  CheckWords check;
  cli::MeasureRequest measure;
  cli::OptimiseRequest optimise;
};

// The check family's words as the tests look at them: read, --help, or the refusal.
struct CheckArguments {
  CheckWords command;
  bool help = false;
  std::string error;
};

inline CheckArguments CheckArgumentsOf(CheckVerb verb, std::span<const std::string_view> words) {
  Result<CheckWords> read = ParseCheckArguments(verb, words);
  if (!read) return {{}, false, read.error()};
  return {*read, read->help, ""};
}

inline CommandLineView View(const cli::Request& request) {
  CommandLineView view;
  view.action = Action::kCheck;
  CheckWords& check = view.check;
  if (std::holds_alternative<cli::ScreenProgramRequest>(request)) {
    view.action = Action::kRun;
  } else if (const auto* answer = std::get_if<cli::AnswerRequest>(&request)) {
    view.action = Action::kAnswer;
    view.out = answer->text;
  } else if (const auto* error = std::get_if<cli::UsageErrorRequest>(&request)) {
    view.action = Action::kAnswer;
    view.status = 2;
    view.err = "vortelan: " + error->message + "\nTry 'vortelan --help' for more information.\n";
  } else if (const auto* deck = std::get_if<cli::DeckRequest>(&request)) {
    check.verb = CheckVerb::kDeck;
    check.request = deck->check;
    check.output_path = deck->output_path;
    check.trimmed = deck->trimmed;
  } else if (const auto* one = std::get_if<cli::CheckRequest>(&request)) {
    check.request = one->check;
    check.json = one->json;
    check.svg_path = one->svg_path;
    check.csv_path = one->csv_path;
  } else if (const auto* all = std::get_if<cli::CheckAllRequest>(&request)) {
    check.verb = CheckVerb::kCheckAll;
    check.request.freq = all->freq;
    check.request.options = all->options;
    check.json = all->json;
    check.svg_path = all->svg_path;
    check.csv_path = all->csv_path;
  } else if (const auto* trim = std::get_if<cli::TrimRequest>(&request)) {
    check.verb = CheckVerb::kTrim;
    check.request = trim->check;
    check.built = trim->built;
    check.json = trim->json;
    check.svg_path = trim->svg_path;
    check.deck_path = trim->deck_path;
    check.measurement_path = trim->measurement_path;
    check.nanovna = trim->nanovna;
    check.nanovna_path = trim->nanovna_path;
    check.watch = trim->watch;
  } else if (const auto* measure = std::get_if<cli::MeasureRequest>(&request)) {
    view.action = Action::kMeasure;
    view.measure = *measure;
  } else if (const auto* optimise = std::get_if<cli::OptimiseRequest>(&request)) {
    view.action = Action::kOptimise;
    view.optimise = *optimise;
  }
  return view;
}

}  // namespace vortelan
