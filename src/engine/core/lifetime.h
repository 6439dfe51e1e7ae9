#pragma once
// Lifetime tokens: the one mechanism that keeps callbacks and handles from reaching destroyed objects.
#include <memory>

namespace engine {

/// Says whether its owner still exists. Owners (objects, components) hold one; subscriptions and
/// handles keep a weak watch on it. A copy is a new owner, never a second view of the same one.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  std::weak_ptr<const void> Watch() const { return token_; }
  bool Alive() const { return token_ != nullptr; }
  /// Ends the lifetime early (the owner is being torn down); every watcher sees it at once.
  void End() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

/// A non-owning pointer that reads as null once its target's lifetime has ended.
/// T must expose `const Lifetime& lifetime() const`.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : ptr_(target), alive_(target ? target->lifetime().Watch() : std::weak_ptr<const void>{}) {}
  T* get() const { return alive_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  bool operator==(const Handle& other) const { return get() == other.get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> alive_;
};

}  // namespace engine
