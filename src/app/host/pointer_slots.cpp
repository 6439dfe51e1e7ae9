/*
 * Hands out pointer ids to input sources and forwards their events to a PointerSink. The index of
 * a slot is the pointer id: Down claims the first free slot, while Move, Up and Cancel look the
 * source up again and do nothing when it holds none.
 */
#include "app/host/pointer_slots.h"

#include "engine/input/input_system.h"
#include "engine/world.h"

namespace host {

void WorldPointerSink::Down(int id, engine::Vec2 p) { world_.input().PointerDown(id, p); }
void WorldPointerSink::Move(int id, engine::Vec2 p) { world_.input().PointerMove(id, p); }
void WorldPointerSink::Up(int id, engine::Vec2 p) { world_.input().PointerUp(id, p); }
void WorldPointerSink::Cancel(int id) { world_.input().PointerCancel(id); }
void WorldPointerSink::Scroll(float dy) { world_.input().Scroll(dy); }

int PointerSlots::PointerOf(PointerSource source) const {
  // A freed slot keeps its old source, so down has to be tested as well.
  for (int i = 0; i < kMaxPointers; ++i)
    if (slots_[i].down && slots_[i].source == source) return i;
  return -1;
}

int PointerSlots::downCount() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.down ? 1 : 0;
  return n;
}

void PointerSlots::Down(PointerSource source, engine::Vec2 pixels) {
  if (PointerOf(source) >= 0) return;
  for (int i = 0; i < kMaxPointers; ++i) {
    if (slots_[i].down) continue;
    slots_[i] = Slot{true, source};
    sink_->Down(i, pixels);
    return;
  }
}

void PointerSlots::Move(PointerSource source, engine::Vec2 pixels) {
  int id = PointerOf(source);
  if (id >= 0) sink_->Move(id, pixels);
}

void PointerSlots::Up(PointerSource source, engine::Vec2 pixels) {
  int id = PointerOf(source);
  if (id < 0) return;
  // The slot is freed before the sink is called, so a sink that asks the table, or sends a new
  // Down, finds this id free.
  slots_[id].down = false;
  sink_->Up(id, pixels);
}

void PointerSlots::Cancel(PointerSource source) {
  int id = PointerOf(source);
  if (id < 0) return;
  slots_[id].down = false;
  sink_->Cancel(id);
}

void PointerSlots::CancelAll() {
  for (int i = 0; i < kMaxPointers; ++i) {
    if (!slots_[i].down) continue;
    slots_[i].down = false;
    sink_->Cancel(i);
  }
}

}  // namespace host
