/*
 * Computes screen rectangles from anchors, pivot, offset and size. A rectangle depends on its
 * parent's, so ScreenRectOf collects the ancestors first and then applies RectIn from the top
 * object down, starting with the whole screen.
 */
#include "engine/ui/ui_rect.h"

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine {

// On one axis, a parent from 0 to 100 with both anchors and the pivot at 0.5, sizeDelta 20, no
// offset and scale 2 gives size 40 around 50, so 30 to 70.
Rect UIRect::RectIn(const Rect& parent, float scale) const {
  Vec2 parentSize = parent.size();
  Vec2 anchorLow = parent.min + anchorMin_ * parentSize;
  Vec2 anchorHigh = parent.min + anchorMax_ * parentSize;
  Vec2 size = (anchorHigh - anchorLow) + sizeDelta_ * scale;
  Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_ * scale;
  Rect r;
  r.min = pivotAt - size * pivot_;
  r.max = r.min + size;
  return r;
}

Rect UIRect::screenRect() const { return ScreenRectOf(object()); }

Rect ScreenRect(const World& world) {
  return {Vec2(0.0f),
          Vec2(static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight()))};
}

Rect ScreenRectOf(const Object& object) {
  // Laid out from the top of the hierarchy down; from the root canvas on, at its scale.
  std::vector<const Object*> chain;
  for (const Object* o = &object; o; o = o->parent()) chain.push_back(o);
  const float canvasScale = ScaleFactorOf(object);
  float scale = 1.0f;
  Rect rect = ScreenRect(object.world());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->GetComponent<Canvas>()) scale = canvasScale;
    // An object without a UIRect passes its parent's rectangle on unchanged.
    if (const auto* ui = (*it)->GetComponent<UIRect>()) rect = ui->RectIn(rect, scale);
  }
  return rect;
}

void UIRect::Register(ComponentRegistry& registry) {
  registry.Register<UIRect>("UIRect")
      .Field("anchorMin", &UIRect::anchorMin_)
      .Field("anchorMax", &UIRect::anchorMax_)
      .Field("pivot", &UIRect::pivot_)
      .Field("anchoredPosition", &UIRect::anchoredPosition_)
      .Field("sizeDelta", &UIRect::sizeDelta_);
}

}  // namespace engine
