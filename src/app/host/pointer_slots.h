#pragma once
// The pointer-slot table every platform feeds: a mouse button and each finger on a touch screen become
// the game's pointers 0..kMaxPointers-1, a new one taking the lowest id free when it goes down, so the
// mouse and a first finger are both pointer 0, as on a phone.
//
// A platform translates its raw events into screen pixels (origin bottom-left, Y up) and names the
// source of each: the mouse, or a finger by the touch device and the id the system gives it. The table
// keeps which source holds which pointer; events of a source that holds no pointer are dropped.
#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class World;
}

namespace host {

/// Where the pointers go: the world's input path in the game, a recorder in tests.
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  virtual void Down(int pointerId, engine::Vec2 pixels) = 0;
  virtual void Move(int pointerId, engine::Vec2 pixels) = 0;
  virtual void Up(int pointerId, engine::Vec2 pixels) = 0;
  /// The pointer went away without a release (focus lost, a call on a phone).
  virtual void Cancel(int pointerId) = 0;
  /// Wheel movement in notches; positive is away from the user.
  virtual void Scroll(float deltaY) = 0;
};

/// The world's input system as a sink; the world is not owned and must outlive the sink.
class WorldPointerSink final : public PointerSink {
 public:
  explicit WorldPointerSink(engine::World& world) : world_(world) {}
  void Down(int id, engine::Vec2 p) override;
  void Move(int id, engine::Vec2 p) override;
  void Up(int id, engine::Vec2 p) override;
  void Cancel(int id) override;
  void Scroll(float dy) override;

 private:
  engine::World& world_;
};

/// What holds a pointer: the mouse, or one finger of one touch device.
struct PointerSource {
  bool mouse = false;
  std::int64_t device = 0;
  std::int64_t finger = 0;

  static PointerSource Mouse() { return {true, 0, 0}; }
  static PointerSource Finger(std::int64_t device, std::int64_t finger) { return {false, device, finger}; }
  bool operator==(const PointerSource&) const = default;
};

class PointerSlots {
 public:
  /// Pointers the game tells apart; further fingers are ignored until one lifts.
  static constexpr int kMaxPointers = 10;

  /// The sink is not owned and must outlive the table.
  explicit PointerSlots(PointerSink& sink) : sink_(&sink) {}
  PointerSlots(const PointerSlots&) = delete;
  PointerSlots& operator=(const PointerSlots&) = delete;

  /// A source went down: it takes the lowest free pointer. A source already down, or one more than the
  /// table holds, is ignored.
  void Down(PointerSource source, engine::Vec2 pixels);
  void Move(PointerSource source, engine::Vec2 pixels);
  void Up(PointerSource source, engine::Vec2 pixels);
  /// The system took the source away: its pointer is cancelled, not released.
  void Cancel(PointerSource source);
  /// Cancels every pointer that is down (focus lost, page or window hidden).
  void CancelAll();
  void Scroll(float deltaY) { sink_->Scroll(deltaY); }

  /// The pointer the source holds, or -1.
  int PointerOf(PointerSource source) const;
  /// Pointers down now.
  int downCount() const;

 private:
  struct Slot {
    bool down = false;
    PointerSource source;
  };
  PointerSink* sink_;
  std::array<Slot, kMaxPointers> slots_{};
};

}  // namespace host
