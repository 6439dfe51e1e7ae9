#pragma once
// The state of one run that the layers above the engine keep: one object per type, held by the World
// without the engine knowing what it is. The game keeps its ledger, its save record and what it knows of
// the save file here, so each World is a run of its own and a new World starts clean.
#include <memory>
#include <vector>

namespace engine {

class RunState {
 public:
  RunState() = default;
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  /// Destroys the objects newest first, so one made from another's constructor outlives it. Each is
  /// taken out of the list before it goes: its destructor finds only the objects still alive.
  ~RunState() {
    while (!slots_.empty()) {
      std::unique_ptr<SlotBase> last = std::move(slots_.back());
      slots_.pop_back();
    }
  }

  /// The run's T, made (value-initialised) on first use. Owned by the run; the reference stays valid
  /// until the World is destroyed, which happens after every scene of it is gone.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    auto made = std::make_unique<Slot<T>>();
    T& object = made->object;
    slots_.push_back(std::move(made));
    return object;
  }

  /// The run's T if it has been made; null otherwise. Not owned.
  template <class T>
  T* Find() const {
    for (const auto& slot : slots_)
      if (slot->key == KeyOf<T>()) return &static_cast<Slot<T>*>(slot.get())->object;
    return nullptr;
  }

 private:
  using Key = const void*;
  // One address per type: the type's identity without run-time type information.
  template <class T>
  static Key KeyOf() {
    static const char key = 0;
    return &key;
  }

  struct SlotBase {
    explicit SlotBase(Key k) : key(k) {}
    virtual ~SlotBase() = default;
    Key key;
  };
  template <class T>
  struct Slot final : SlotBase {
    Slot() : SlotBase(KeyOf<T>()), object() {}
    T object;
  };

  std::vector<std::unique_ptr<SlotBase>> slots_;
};

}  // namespace engine
