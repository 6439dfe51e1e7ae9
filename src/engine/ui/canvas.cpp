/*
 * Works out how many physical pixels one layout unit takes. ScaleFactorOf climbs to the outermost
 * canvas and hands it the world's current screen size; ScaleFactorFor divides that size by the
 * reference resolution, side by side, and picks or blends the two ratios. Nothing is cached, so a
 * resize shows on the next call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine {

void FieldCodec<ScreenMatch>::Read(const Json& v, ScreenMatch& out, ReadContext& ctx) {
  detail::ExpectType(v, v.is_string(), "\"expand\", \"shrink\" or \"widthOrHeight\"", ctx);
  const std::string name = v.get<std::string>();
  if (name == "expand")
    out = ScreenMatch::kExpand;
  else if (name == "shrink")
    out = ScreenMatch::kShrink;
  else if (name == "widthOrHeight")
    out = ScreenMatch::kWidthOrHeight;
  else
    ctx.Fail("unknown screen match '" + name + "' (expected \"expand\", \"shrink\" or \"widthOrHeight\")");
}

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
  // Written as a negation so that a NaN side also gives 1.
  if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f)) return 1.0f;
  // A screen of no size (a window being minimised) keeps the layout finite.
  const float byWidth = std::max(screenSize.x, 1.0f) / referenceResolution_.x;
  const float byHeight = std::max(screenSize.y, 1.0f) / referenceResolution_.y;
  // With a 720 x 1280 reference, a 1440 x 1280 screen gives ratios 2 and 1: expand takes 1, shrink
  // takes 2.
  switch (screenMatch_) {
    case ScreenMatch::kExpand:
      return std::min(byWidth, byHeight);
    case ScreenMatch::kShrink:
      return std::max(byWidth, byHeight);
    case ScreenMatch::kWidthOrHeight:
      break;
  }
  // Blended in log space, so that halving one side and doubling the other at 0.5 leaves the scale at 1.
  const float m = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  // For ratios 2 and 1 the logs are 1 and 0; at 0.5 the result is 2^0.5, about 1.41.
  const float logW = std::log2(byWidth), logH = std::log2(byHeight);
  return std::exp2(logW + (logH - logW) * m);
}

const Canvas* RootCanvasOf(const Object& object) {
  const Canvas* root = nullptr;
  // The climb does not stop at the first canvas: each higher one overwrites the last.
  for (const Object* o = &object; o; o = o->parent())
    if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  return root;
}

float ScaleFactorOf(const Object& object) {
  const Canvas* root = RootCanvasOf(object);
  if (!root) return 1.0f;
  const World& world = object.world();
  return root->ScaleFactorFor(
      Vec2(static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())));
}

void Canvas::Register(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("screenMatch", &Canvas::screenMatch_)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
}

}  // namespace engine
