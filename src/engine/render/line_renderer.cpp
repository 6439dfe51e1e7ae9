/*
 * Keeps a line's points and reads or writes them by index, ignoring indices outside the list.
 */
#include "engine/render/line_renderer.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // The clamp comes before the cast, because -1 as a size_t would ask for an enormous list.
  positions_.resize(count < 0 ? 0 : static_cast<std::size_t>(count), Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

// For local points, an index outside the list yields the object's transformed origin, not the
// world's.
Vec3 LineRenderer::WorldPosition(int index) const {
  Vec3 p = GetPosition(index);
  return useWorldSpace_ ? p : transform().TransformPoint(p);
}

void LineRenderer::Register(ComponentRegistry& registry) {
  auto type = registry.Register<LineRenderer>("LineRenderer");
  type.Field("positions", &LineRenderer::positions_)
      .Field("startWidth", &LineRenderer::startWidth_)
      .Field("endWidth", &LineRenderer::endWidth_)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace_);
  AddRendererFields(type);
}

}  // namespace engine
