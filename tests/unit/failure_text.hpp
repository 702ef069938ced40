#pragma once
// What a result says went wrong, "" when it holds a value: for tables of cases whose
// expected refusal is "" where none is due.

#include <string>

#include "numeric/result.hpp"

namespace vortelan {

template <typename T>
std::string FailureText(const Result<T>& result) {
  return result ? std::string() : result.error();
}

}  // namespace vortelan
