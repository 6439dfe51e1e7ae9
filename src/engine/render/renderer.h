#pragma once
// What every drawn component shares: a material colour and colour properties of its own.
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"

namespace engine {

/// Base of the components a renderer draws. The material colour is what copies of the same template
/// share; a colour property belongs to this renderer alone, so tinting one pole never tints the others.
class Renderer : public Component {
 public:
  /// The colour property that tints what is drawn.
  static constexpr const char* kBaseColor = "_BaseColor";

  /// Material colour, RGBA each 0..1.
  Vec4 color() const { return color_; }
  void SetColor(Vec4 color) { color_ = color; }

  /// Sets a property of this renderer only; the material colour is untouched.
  void SetColorProperty(const std::string& name, Vec4 value);
  bool HasColorProperty(const std::string& name) const;
  /// The property's value; transparent black (0, 0, 0, 0) when this renderer has none of that name.
  Vec4 GetColorProperty(const std::string& name) const;
  void ClearColorProperty(const std::string& name);
  /// The colour drawn: the material colour tinted (multiplied component by component) by the
  /// "_BaseColor" property when it is set, so white at half alpha keeps the colour and halves the alpha.
  Vec4 drawColor() const;

 protected:
  template <class T>
  static void AddRendererFields(TypeBuilder<T>& type) {
    type.Field("color", &Renderer::color_);
  }

 private:
  Vec4 color_{1.0f};
  std::map<std::string, Vec4> properties_;
};

}  // namespace engine
