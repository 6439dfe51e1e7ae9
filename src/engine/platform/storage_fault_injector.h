#pragma once
// A test hook of the storage: makes chosen low-level file calls fail, as a full disk or an I/O error
// would, so that every failure path of an atomic write can be exercised without root or a full disk.
#include <array>
#include <cstddef>

namespace engine {

class StorageFaultInjector {
 public:
  /// The low-level calls that can be made to fail, in the order an atomic write makes them.
  enum class Step { Open, Read, Write, Sync, Close, Link, Rename, Unlink, SyncFolder, Count };

  /// Makes the `nth` call (counting from 1 after this call) of `step` fail with the error number
  /// `error`. EINTR makes it an interrupted call, which the storage retries.
  void FailCall(Step step, int nth, int error);
  /// Caps every write call at `bytes` bytes, as a pipe or a signal would (0: no cap).
  void LimitWriteSize(std::size_t bytes) { writeLimit_ = bytes; }
  std::size_t writeLimit() const { return writeLimit_; }
  /// The calls of `step` made since the last FailCall or Reset.
  int Calls(Step step) const { return calls_[Index(step)]; }
  void Reset();

  /// Called by the file layer before each real call: the error number to fake, or 0 to go ahead.
  int Check(Step step);

 private:
  static std::size_t Index(Step step) { return static_cast<std::size_t>(step); }
  static constexpr std::size_t kSteps = static_cast<std::size_t>(Step::Count);
  std::array<int, kSteps> calls_{};
  std::array<int, kSteps> failAt_{};
  std::array<int, kSteps> error_{};
  std::size_t writeLimit_ = 0;
};

}  // namespace engine
