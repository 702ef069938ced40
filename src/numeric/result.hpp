#pragma once
// A value or the message that says why there is none: how a failure comes back to a
// caller that handles it, from the system helpers to the readers of words and files, in
// place of errno ints, empty strings and flags. Pure.

#include <string>
#include <utility>
#include <variant>

namespace vortelan {

struct Failure {
  std::string message;  // without "vortelan: "
  int status = 1;       // the exit status it ends a verb with: 2 a refused input, 128 + n signal n
  int error = 0;        // the errno of the system call that failed; 0: none
};

template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}            // NOLINT: a value converts
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT: so does a failure

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  const std::string& error() const { return std::get<1>(state_).message; }
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

// Success with no value, or a failure.
using Status = Result<std::monostate>;
inline Status Ok() { return std::monostate{}; }

}  // namespace vortelan
