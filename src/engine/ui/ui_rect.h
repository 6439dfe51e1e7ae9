#pragma once
// The rectangle of a UI element, anchored in its parent's rectangle. Screen rectangles are physical
// pixels, origin at the bottom-left corner, Y up; offsets and sizes are the canvas's layout units.
#include "engine/core/math.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"

namespace engine {

class World;

/// An axis-aligned rectangle in screen pixels; its edges belong to it.
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

/// Anchors are fractions of the parent rectangle; the pivot is a fraction of this one. With equal
/// anchors the element has the size `sizeDelta` and its pivot sits `anchoredPosition` from the anchor;
/// with spread anchors `sizeDelta` is added to the anchored span. Every value is a scene field of the
/// same name. The parent rectangle is that of the nearest ancestor with a UIRect, else the screen.
/// Offsets and sizes are layout units of the root canvas (see Canvas), scaled to physical pixels.
class UIRect : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  /// Layout units from the anchor reference point to the pivot.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  /// Layout units added to the anchored span.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

  /// This rectangle inside a given parent rectangle, with `scale` physical pixels per layout unit.
  Rect RectIn(const Rect& parent, float scale = 1.0f) const;
  /// This rectangle on the screen, in physical pixels, laid out at its canvas's scale.
  Rect screenRect() const;

  static void Register(ComponentRegistry& registry);

 private:
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
};

/// The whole screen of the object's world, in physical pixels.
Rect ScreenRect(const World& world);
/// The screen rectangle of an object in physical pixels: its UIRect's, else its parent's, and the whole
/// screen at the top. Below a canvas the layout is scaled by the root canvas's factor (ScaleFactorOf).
Rect ScreenRectOf(const Object& object);

}  // namespace engine
