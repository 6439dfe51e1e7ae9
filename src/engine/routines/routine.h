#pragma once
// Resumable routines: C++ coroutines that the frame loop resumes once per frame or after a wait.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace engine {

using RoutineId = std::uint64_t;

/// What a routine waits for at a `co_yield`.
struct Wait {
  /// Resume at the next frame's routine step.
  static Wait NextFrame() { return Wait{0.0}; }
  /// Resume at the first frame whose game time is at least now + `seconds`.
  static Wait Seconds(double seconds) { return Wait{seconds}; }
  double seconds = 0.0;
};

/// The return type of a routine body: `Routine Blink() { ...; co_yield Wait::Seconds(2); ... }`.
class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    corostd::suspend_always initial_suspend() noexcept { return {}; }
    corostd::suspend_always final_suspend() noexcept { return {}; }
    corostd::suspend_always yield_value(Wait w) noexcept {
      wait = w;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = corostd::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the body to its next wait; rethrows what the body threw.
  void Resume() {
    handle_.resume();
    if (auto e = handle_.promise().error) {
      handle_.promise().error = nullptr;
      std::rethrow_exception(e);
    }
  }
  Wait wait() const { return handle_.promise().wait; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

}  // namespace engine
