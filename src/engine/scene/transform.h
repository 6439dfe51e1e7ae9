#pragma once
// The transform of a scene object: local position, rotation and scale under its parent.
#include <string>

#include "engine/core/math.h"

namespace engine {

class Object;

/// Lives inside its object. The world matrix and rotation are cached: computed from the parent's on
/// first use and invalidated down the subtree whenever this transform or an ancestor's changes.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return object_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);

  /// World space.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);

  /// The cached world matrix; valid until this transform or an ancestor changes.
  const Mat4& localToWorld() const;
  const Mat4& worldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  /// Turns the transform so that its forward axis points at `target`; nothing when they coincide.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

  /// Child look-ups: direct child by name, or a "a/b/c" path of child names.
  Transform* Find(const std::string& path) const;
  int childCount() const;
  Transform* GetChild(int index) const;

 private:
  friend class Object;
  void Changed();
  /// Forgets the cached world values (the object's subtree is invalidated by the object).
  void Invalidate() { cached_ = cachedInverse_ = false; }
  void Refresh() const;
  Object& object_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable bool cached_ = false;
  mutable bool cachedInverse_ = false;
  mutable Mat4 world_{1.0f};
  mutable Mat4 inverseWorld_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
