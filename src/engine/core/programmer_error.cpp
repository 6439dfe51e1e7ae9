/*
 * Reports a broken invariant to standard error first, then to the trace when a recorder is set,
 * before NDEBUG decides between returning false and aborting.
 */
#include "engine/core/programmer_error.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/trace.h"

namespace engine::detail {

bool CheckInvariant(bool holds, const char* message, const char* file, int line) {
  if (holds) return true;
  std::fprintf(stderr, "%s:%d: programmer error: %s\n", file, line, message);
  if (trace::Active())
    trace::Record("error", "programmer", {{"message", message}, {"file", file}, {"line", line}});
#ifndef NDEBUG
  std::abort();
#else
  return false;
#endif
}

}  // namespace engine::detail
