#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/world.h"

namespace engine {

// A collider normally leaves the queries through OnDisable; one that is freed without its disable
// step (a scene torn down without unloading) must still not be left behind in the index.
Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::OnEnable() { world().physics().Register(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->Unregister(*this);
}

void Collider::OnTransformChanged() { ShapeChanged(); }

void Collider::OnLayerChanged() {
  if (physics_) physics_->LayerChanged(*this);
}

void Collider::ShapeChanged() {
  if (physics_) physics_->MarkMoved(*this);
}

}  // namespace engine
