#include "engine/ui/ui_raycaster.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

namespace engine {

namespace {

struct Search {
  Vec2 point;
  Vec2 screenSize;
  Graphic* best = nullptr;
  int bestOrder = 0;
};

// One walk down the hierarchy carries the canvas and the parent rectangle, so no element climbs its
// ancestors again.
// The scale is the root canvas's, as in ScreenRectOf, so the rectangles hit are the ones drawn.
void Visit(const Object& object, const Canvas* canvas, float scale, const Rect& parentRect, Search& search) {
  if (!object.activeInHierarchy()) return;
  if (const auto* own = object.GetComponent<Canvas>()) {
    if (!canvas) scale = own->ScaleFactorFor(search.screenSize);
    canvas = own;
  }
  const auto* uiRect = object.GetComponent<UIRect>();
  Rect rect = uiRect ? uiRect->RectIn(parentRect, scale) : parentRect;
  if (canvas && canvas->enabled() && rect.Contains(search.point)) {
    for (const auto& c : object.components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic || !graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
      // Later elements are drawn above earlier ones of the same order.
      if (!search.best || canvas->sortingOrder() >= search.bestOrder) {
        search.best = graphic;
        search.bestOrder = canvas->sortingOrder();
      }
    }
  }
  for (const auto& child : object.children()) Visit(*child, canvas, scale, rect, search);
}

}  // namespace

Graphic* RaycastUi(World& world, Vec2 screenPoint) {
  Rect screen = ScreenRect(world);
  Search search{screenPoint, screen.size()};
  for (Scene* scene : world.scenes().loadedScenes())
    for (const auto& root : scene->roots()) Visit(*root, nullptr, 1.0f, screen, search);
  return search.best;
}

std::optional<Vec2> ScreenRectCenter(const Object& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas || !canvas->enabled()) return std::nullopt;
  return ScreenRectOf(object).center();
}

}  // namespace engine
