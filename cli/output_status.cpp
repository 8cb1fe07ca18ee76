#include "output_status.h"

#include <cstdio>
#include <iostream>

namespace zub::cli {
namespace {

// The streams write through C's stdout and stderr (they stay synchronised with
// them), and the progress printer writes to stderr directly: a write that
// failed on either path leaves the stream or the FILE marked.
bool written(std::ostream& stream, std::FILE* file) {
  stream.flush();
  const bool flushed = std::fflush(file) == 0;
  return flushed && !std::ferror(file) && !stream.fail();
}

}  // namespace

int statusAfterOutput(int status) {
  const bool out = written(std::cout, stdout);
  const bool err = written(std::cerr, stderr);
  return status == 0 && !(out && err) ? 1 : status;
}

}  // namespace zub::cli
