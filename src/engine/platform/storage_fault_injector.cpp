/*
 * Counts calls per step and fakes an error on one chosen call, letting those before and after it
 * through.
 */
#include "engine/platform/storage_fault_injector.h"

namespace engine {

void StorageFaultInjector::FailCall(Step step, int nth, int error) {
  calls_[Index(step)] = 0;
  failAt_[Index(step)] = nth;
  error_[Index(step)] = error;
}

void StorageFaultInjector::Reset() {
  calls_ = {};
  failAt_ = {};
  error_ = {};
  writeLimit_ = 0;
}

int StorageFaultInjector::Check(Step step) {
  int call = ++calls_[Index(step)];
  // An unarmed step has failAt_ 0, which a count starting at 1 does not match.
  return call == failAt_[Index(step)] ? error_[Index(step)] : 0;
}

}  // namespace engine
