#pragma once
// Broken invariants: states a correct program and correct scene data never reach. WF_EXPECT reports one
// with its message and place; debug builds stop there so the fault is seen at once, release builds go
// on and let the caller return safely.
//
//   if (!WF_EXPECT(pool, "a pole is set up by its pool")) return;

namespace engine::detail {

/// `holds` as given; when false, the message goes to standard error and the trace, and debug builds
/// abort.
bool CheckInvariant(bool holds, const char* message, const char* file, int line);

}  // namespace engine::detail

/// True when `condition` holds; otherwise reports `message` (a string literal) as a programmer error.
#define WF_EXPECT(condition, message) \
  (::engine::detail::CheckInvariant(static_cast<bool>(condition), (message), __FILE__, __LINE__))
