#pragma once
// What images and texts share: a colour and whether they catch the pointer.
#include "engine/core/math.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

/// A drawn UI element. It fills the screen rectangle of its object (ScreenRectOf).
class Graphic : public Component {
 public:
  /// Scene field "color": RGBA each 0..1.
  Vec4 color() const { return color_; }
  void SetColor(Vec4 color) { color_ = color; }
  /// Scene field "raycastTarget" (default true): the element takes the pointer, and so blocks what is
  /// below it, even where it is fully transparent.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  /// The canvas it belongs to: the nearest on its object or an ancestor; null outside every canvas.
  Canvas* canvas() const;

 protected:
  explicit Graphic(Vec4 color) : color_(color) {}
  template <class T>
  static void AddGraphicFields(TypeBuilder<T>& type) {
    type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
  }

 private:
  Vec4 color_;
  bool raycastTarget_ = true;
};

}  // namespace engine
