/*
 * Plays a punch-scale tween on a transform chosen in the scene, sized from the scale that Awake
 * stored.
 */
#include "game/ui/scale_blob.h"

#include "engine/registry/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/world.h"

namespace game {

namespace {
constexpr float kElasticity = 1.0f;
}  // namespace

void ScaleBlob::Awake() {
  // Read once here and not in Blob, so a pulse started during another one does not take a
  // half-punched scale as its base.
  if (_transformToBlob) _initScale = _transformToBlob->localScale();
}

// With a starting scale of 1 and the default factor 0.2, the result is 1.2 on each axis.
engine::Vec3 ScaleBlob::PunchVector() const { return _initScale + engine::Vec3(_scaleFactor); }

void ScaleBlob::Blob() {
  if (!_transformToBlob) return;
  lastTween_ =
      world().tweens().PunchScale(*_transformToBlob, PunchVector(), _duration, _vibrato, kElasticity);
}

void ScaleBlob::Register(engine::ComponentRegistry& registry) {
  registry.Register<ScaleBlob>("ScaleBlob")
      .Field("_transformToBlob", &ScaleBlob::_transformToBlob)
      .Field("_scaleFactor", &ScaleBlob::_scaleFactor)
      .Field("_duration", &ScaleBlob::_duration)
      .Field("_vibrato", &ScaleBlob::_vibrato)
      .Operation("Blob", &ScaleBlob::Blob);
}

}  // namespace game
