/*
 * Converts between an object's local placement and world space. Setters store local values and
 * call Changed(), which drops the cached world values down the subtree and notifies components.
 * The next read rebuilds them, climbing only to the nearest ancestor whose cache is still valid.
 * World-space setters convert into the parent's space and finish through the local ones.
 */
#include "engine/scene/transform.h"

#include "engine/scene/object.h"

namespace engine {

Transform* Transform::parent() const { return object_.parent() ? &object_.parent()->transform() : nullptr; }

void Transform::Changed() { object_.NotifyTransformChanged(); }

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(Quat r) {
  localRotation_ = glm::normalize(r);
  Changed();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Changed();
}

void Transform::Refresh() const {
  // Scale applies first, then rotation, then translation: unrotated, x = 1 with scale 2 and
  // position 5 lands at 7.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  Transform* p = parent();
  world_ = p ? p->localToWorld() * local : local;
  worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
  cached_ = true;
}

const Mat4& Transform::localToWorld() const {
  if (!cached_) Refresh();
  return world_;
}

const Mat4& Transform::worldToLocal() const {
  if (!cachedInverse_) {
    inverseWorld_ = glm::inverse(localToWorld());
    cachedInverse_ = true;
  }
  return inverseWorld_;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  if (!cached_) Refresh();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  // Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated parent
  // with uneven scale.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  // World rotation is the parent's times the local one, so the parent's inverse has to stand on
  // the left.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  // A direction this short cannot be normalised reliably, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // Looking straight along the up axis: any other axis serves as up.
  if (glm::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = Vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(dir, worldUp));
}

Transform* Transform::Find(const std::string& path) const {
  Object* o = object_.FindChild(path);
  return o ? &o->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(object_.children().size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &object_.children()[index]->transform();
}

}  // namespace engine
