#pragma once
// The window's pointers into the engine's input path, exactly where a script's go.
#include "app/desktop/pointer_feed.h"
#include "engine/input/input_system.h"
#include "engine/world.h"

namespace desktop {

class InputSink final : public PointerSink {
 public:
  /// The world is not owned and must outlive the sink.
  explicit InputSink(engine::World& world) : world_(world) {}
  void Down(int id, engine::Vec2 p) override { world_.input().PointerDown(id, p); }
  void Move(int id, engine::Vec2 p) override { world_.input().PointerMove(id, p); }
  void Up(int id, engine::Vec2 p) override { world_.input().PointerUp(id, p); }
  void Cancel(int id) override { world_.input().PointerCancel(id); }
  void Scroll(float dy) override { world_.input().Scroll(dy); }

 private:
  engine::World& world_;
};

}  // namespace desktop
