#pragma once
// The punch-scale pulse of a building that has just been powered.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_system.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class ScaleBlob : public engine::Component {
 public:
  /// Punches the scene's transform with its starting scale plus the scale factor on every axis; nothing
  /// when no transform is set.
  void Blob();

  /// The punch vector Blob uses: the starting local scale plus the scale factor on every axis.
  engine::Vec3 PunchVector() const;
  /// The tween of the last Blob; 0 before the first.
  engine::TweenId lastTween() const { return lastTween_; }

  /// Registers "ScaleBlob" with its scene fields and the operation Blob.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  /// Takes the transform's local scale as the starting scale.
  void Awake() override;

 private:
  engine::Transform* _transformToBlob = nullptr;
  float _scaleFactor = 0.2f;
  float _duration = 0.8f;  // seconds
  std::int32_t _vibrato = 2;
  engine::Vec3 _initScale{1.0f};
  engine::TweenId lastTween_ = 0;
};

}  // namespace game
