#include "engine/ui/ui_rect.h"

#include "engine/world.h"

namespace engine {

Rect UIRect::RectIn(const Rect& parent) const {
  Vec2 parentSize = parent.size();
  Vec2 anchorLow = parent.min + anchorMin_ * parentSize;
  Vec2 anchorHigh = parent.min + anchorMax_ * parentSize;
  Vec2 size = (anchorHigh - anchorLow) + sizeDelta_;
  Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
  Rect r;
  r.min = pivotAt - size * pivot_;
  r.max = r.min + size;
  return r;
}

Rect UIRect::screenRect() const {
  const Object* parent = object().parent();
  return RectIn(parent ? ScreenRectOf(*parent) : ScreenRect(world()));
}

Rect ScreenRect(const World& world) {
  return {Vec2(0.0f),
          Vec2(static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight()))};
}

Rect ScreenRectOf(const Object& object) {
  if (const auto* rect = object.GetComponent<UIRect>()) return rect->screenRect();
  return object.parent() ? ScreenRectOf(*object.parent()) : ScreenRect(object.world());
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
