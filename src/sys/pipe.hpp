#pragma once
// A pipe as two owned ends, both closed on exec: a child gets only the end that is
// passed to it as one of its standard streams.

#include "sys/result.hpp"
#include "sys/unique_fd.hpp"

namespace vortelan {

struct Pipe {
  UniqueFd read_end;
  UniqueFd write_end;
};

// A new pipe; a failure's message is strerror's, for the caller to say what it was for.
Result<Pipe> MakePipe();

}  // namespace vortelan
