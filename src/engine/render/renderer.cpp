/*
 * Stores per-renderer colour properties and combines the tint with the material colour.
 */
#include "engine/render/renderer.h"

namespace engine {

void Renderer::SetColorProperty(const std::string& name, Vec4 value) { properties_[name] = value; }

bool Renderer::HasColorProperty(const std::string& name) const { return properties_.count(name) > 0; }

Vec4 Renderer::GetColorProperty(const std::string& name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? Vec4(0.0f) : it->second;
}

void Renderer::ClearColorProperty(const std::string& name) { properties_.erase(name); }

Vec4 Renderer::drawColor() const {
  // Looked up directly, because GetColorProperty returns zeros for a missing tint and multiplying
  // by them would erase the colour.
  auto it = properties_.find(kBaseColor);
  return it == properties_.end() ? color_ : color_ * it->second;
}

}  // namespace engine
