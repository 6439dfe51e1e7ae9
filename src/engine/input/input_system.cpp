/*
 * Collects raw pointer, wheel and back events in a queue and, once per frame, turns them into
 * handler calls and readable touch state. The public entry points only append; Dispatch replays
 * the queue in order through Impl, whose `pointers` list holds each press still down together with
 * the object that took it. That object is chosen once, at the press, and later events of the
 * pointer reach it through a handle, so it may disappear mid-gesture. EndFrame has to follow the
 * frame's readers, because it moves the base from which the next Dispatch measures movement.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/lifetime.h"
#include "engine/input/back_handler.h"
#include "engine/input/pointer_targeting.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/world.h"

namespace engine {

namespace {

// Filled from brace lists, so the field order matters; trailing fields an event kind has no use
// for keep their defaults.
struct RawEvent {
  enum class Kind { kDown, kMove, kUp, kCancel, kCancelAll, kScroll, kBack };
  Kind kind;
  int pointerId = 0;
  Vec2 position{0.0f};
  float scroll = 0.0f;
  PointerButton button = PointerButton::Primary;
};

// A pointer that is down.
struct Pointer {
  Touch touch;
  Vec2 frameStart{0.0f};  // where this frame's movement is measured from
  Vec2 pressPosition{0.0f};
  Vec2 lastEventPosition{0.0f};  // where the press or the last drag event was delivered
  Handle<Object> target;         // what took the press; null when nothing did or it is gone
  Vec3 worldPosition{0.0f};
  bool hasWorldPosition = false;
  bool dragging = false;
  PointerButton button = PointerButton::Primary;
};

using HandlerStep = void (IPointerHandler::*)(const PointerEvent&);

// Handlers may destroy themselves, each other or the object while an event is delivered: each is
// looked up again through its handle before its call.
void Deliver(const Handle<Object>& target, HandlerStep step, const PointerEvent& event) {
  Object* object = target.get();
  if (!object) return;
  for (const auto& handle : PointerHandlersOf(*object)) {
    Component* c = handle.get();
    // The list was taken before the first call, so a handler destroyed or switched off by an
    // earlier one during this same event is skipped here.
    if (!c || !c->isActiveAndEnabled()) continue;
    (dynamic_cast<IPointerHandler*>(c)->*step)(event);
  }
}

PointerEvent EventFor(const Pointer& p, Vec2 delta) {
  PointerEvent e;
  e.pointerId = p.touch.id;
  e.position = p.touch.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.worldPosition = p.worldPosition;
  e.hasWorldPosition = p.hasWorldPosition;
  e.button = p.button;
  return e;
}

}  // namespace

struct InputSystem::Impl {
  explicit Impl(World& w) : world(w) {}

  // The result points into `pointers` and is good only until a press or release changes that list.
  Pointer* Find(int id) {
    auto it =
        std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.touch.id == id; });
    return it == pointers.end() ? nullptr : &*it;
  }

  void Down(int id, Vec2 position, PointerButton button) {
    // A second press of a pointer that is down means its release was lost: finish that press first.
    if (Find(id)) Up(id, Find(id)->touch.position);
    Pointer p;
    p.button = button;
    p.touch = {id, position, Vec2(0.0f)};
    // All three start at the press, so the first movement is measured from there for the frame,
    // the threshold and the drag alike.
    p.frameStart = p.pressPosition = p.lastEventPosition = position;
    std::optional<RaycastHit> hit = RaycastFromMainCamera(world, position);
    // The hit is recorded whatever takes the press, so a press on a UI element can still carry the
    // world point behind it.
    if (hit) {
      p.worldPosition = hit->point;
      p.hasWorldPosition = true;
    }
    p.target = FindPointerTarget(world, position, hit);
    // Listed before delivery, so a handler that reads the touches during OnPointerDown already
    // finds this one.
    pointers.push_back(p);
    Deliver(p.target, &IPointerHandler::OnPointerDown, EventFor(p, Vec2(0.0f)));
  }

  void Move(int id, Vec2 position) {
    Pointer* p = Find(id);
    if (!p || position == p->touch.position) return;
    p->touch.position = position;
    // Measured from the frame's start, not from the previous event: from x = 10, moves to 13 and
    // then 17 in one frame leave 7, not 4.
    p->touch.deltaPosition = position - p->frameStart;
    // The straight distance from the press counts, not the path travelled. Once `dragging` is set,
    // coming back near the press does not end the drag.
    bool begins = !p->dragging && glm::length(position - p->pressPosition) >= DragThreshold();
    if (!p->dragging && !begins) return;
    p->dragging = true;
    // The first drag event carries the whole way from the press, so the drag deltas add up to the
    // pointer's movement.
    PointerEvent event = EventFor(*p, position - p->lastEventPosition);
    // Pressed at x = 100 with a threshold of 8 pixels, a move to 105 sends nothing, one to 110
    // sends a delta of 10, and one to 112 sends 2.
    p->lastEventPosition = position;
    // Event and target are copies, so nothing is read from the list once handlers start running.
    Handle<Object> target = p->target;
    if (begins) Deliver(target, &IPointerHandler::OnBeginDrag, event);
    Deliver(target, &IPointerHandler::OnDrag, event);
  }

  void Up(int id, Vec2 position) {
    // A release away from the last known position moves there first, so no movement is lost.
    Move(id, position);
    Pointer* p = Find(id);
    if (!p) return;
    // Copied and erased before delivery, so the handler sees the pointer as already up. Erasing
    // keeps the others in press order.
    Pointer released = *p;
    pointers.erase(pointers.begin() + (p - pointers.data()));
    // After a drag this delta is zero, since Move has just delivered the rest; a press that stayed
    // under the threshold reports its whole small movement here.
    Deliver(released.target, &IPointerHandler::OnPointerUp,
            EventFor(released, released.touch.position - released.lastEventPosition));
  }

  // No movement is made up for: the cancel's position is simply the last one seen.
  void Cancel(int id) {
    Pointer* p = Find(id);
    if (!p) return;
    Pointer cancelled = *p;
    pointers.erase(pointers.begin() + (p - pointers.data()));
    Deliver(cancelled.target, &IPointerHandler::OnPointerCancel,
            EventFor(cancelled, cancelled.touch.position - cancelled.lastEventPosition));
  }

  void CancelAll() {
    // The ids are gathered first because Cancel erases from the list being walked.
    std::vector<int> ids;
    for (const Pointer& p : pointers) ids.push_back(p.touch.id);
    for (int id : ids) Cancel(id);
  }

  void Back() {
    for (IBackHandler* handler : world.FindObjectsOfType<IBackHandler>()) {
      auto* component = dynamic_cast<Component*>(handler);
      // The enabled check applies only to handlers that are components; any other is called as it
      // is.
      if (component && !component->isActiveAndEnabled()) continue;
      handler->OnBack();
      return;
    }
  }

  // With a pixel ratio of 3, 8 dp become 24 pixels.
  float DragThreshold() const { return kDragThresholdDp * world.pixelRatio(); }

  World& world;
  std::vector<RawEvent> queue;
  std::vector<Pointer> pointers;
  float scroll = 0.0f;
  Touch none;
};

InputSystem::InputSystem(World& world) : impl_(std::make_unique<Impl>(world)) {}
InputSystem::~InputSystem() = default;

void InputSystem::PointerDown(int pointerId, Vec2 position, PointerButton button) {
  impl_->queue.push_back({RawEvent::Kind::kDown, pointerId, position, 0.0f, button});
}
void InputSystem::PointerMove(int pointerId, Vec2 position) {
  impl_->queue.push_back({RawEvent::Kind::kMove, pointerId, position});
}
void InputSystem::PointerUp(int pointerId, Vec2 position) {
  impl_->queue.push_back({RawEvent::Kind::kUp, pointerId, position});
}
void InputSystem::PointerCancel(int pointerId) {
  impl_->queue.push_back({RawEvent::Kind::kCancel, pointerId, Vec2(0.0f)});
}
void InputSystem::CancelAllPointers() { impl_->queue.push_back({RawEvent::Kind::kCancelAll, 0, Vec2(0.0f)}); }
void InputSystem::Scroll(float deltaY) {
  impl_->queue.push_back({RawEvent::Kind::kScroll, 0, Vec2(0.0f), deltaY});
}
void InputSystem::Back() { impl_->queue.push_back({RawEvent::Kind::kBack, 0, Vec2(0.0f)}); }

float InputSystem::dragThreshold() const { return impl_->DragThreshold(); }

// A press and release handled in the same Dispatch never show up here, though the handlers receive
// both.
int InputSystem::touchCount() const { return static_cast<int>(impl_->pointers.size()); }

const Touch& InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return impl_->none;
  return impl_->pointers[static_cast<std::size_t>(index)].touch;
}

float InputSystem::scrollDelta() const { return impl_->scroll; }

void InputSystem::Dispatch() {
  impl_->scroll = 0.0f;
  // A pointer held still gets no move event, so last frame's movement has to be cleared here.
  for (auto& p : impl_->pointers) p.touch.deltaPosition = Vec2(0.0f);
  // Taking the queue first keeps this loop valid when a handler raises new input, which lands in
  // the emptied queue.
  std::vector<RawEvent> work = std::move(impl_->queue);
  impl_->queue.clear();
  for (const RawEvent& e : work) {
    switch (e.kind) {
      case RawEvent::Kind::kDown:
        impl_->Down(e.pointerId, e.position, e.button);
        break;
      case RawEvent::Kind::kMove:
        impl_->Move(e.pointerId, e.position);
        break;
      case RawEvent::Kind::kUp:
        impl_->Up(e.pointerId, e.position);
        break;
      case RawEvent::Kind::kCancel:
        impl_->Cancel(e.pointerId);
        break;
      case RawEvent::Kind::kCancelAll:
        impl_->CancelAll();
        break;
      case RawEvent::Kind::kScroll:
        // Several wheel events in one frame add up: 1 and then 2 read as 3.
        impl_->scroll += e.scroll;
        break;
      case RawEvent::Kind::kBack:
        impl_->Back();
        break;
    }
  }
}

void InputSystem::EndFrame() {
  for (auto& p : impl_->pointers) p.frameStart = p.touch.position;
}

}  // namespace engine
