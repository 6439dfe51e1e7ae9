#pragma once
// The root of a layer of UI: its elements are drawn and hit-tested together, and laid out from a
// reference resolution scaled to the screen.
#include "engine/core/math.h"
#include "engine/registry/component_registry.h"
#include "engine/registry/field_codec.h"
#include "engine/scene/component.h"

namespace engine {

class Object;

/// How a canvas's scale follows the screen's two sides.
enum class ScreenMatch {
  kExpand,         ///< the smaller of the two ratios: the whole reference fits on every screen
  kShrink,         ///< the larger: the reference covers the screen, part of it may fall outside
  kWidthOrHeight,  ///< between the width ratio (0) and the height ratio (1), blended in log space
};

/// Scene data: "expand", "shrink" or "widthOrHeight".
template <>
struct FieldCodec<ScreenMatch> {
  static void Read(const Json& v, ScreenMatch& out, ReadContext& ctx);
  static void Copy(const ScreenMatch& src, ScreenMatch& dst, const RemapTable&) { dst = src; }
};

/// UI elements belong to the nearest canvas on their object or an ancestor; an element outside every
/// canvas, or under a disabled one, is neither drawn nor hit.
///
/// Layout units: the UI below a canvas is written for its reference resolution. Anchors are fractions
/// of the screen, so they need no scaling; offsets and sizes (anchoredPosition, sizeDelta) and font
/// sizes are reference units, multiplied by the scale factor to give physical pixels. A canvas inside
/// another one takes the outer one's scale: only the outermost canvas's fields count.
class Canvas : public Component {
 public:
  /// Scene field "sortingOrder": a higher order is drawn above and takes the pointer first.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Scene field "referenceResolution" (default 720 x 1280): the screen, in reference units, the layout
  /// is written for. A side of 0 or less turns scaling off: one unit is one physical pixel.
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 v) { referenceResolution_ = v; }
  /// Scene field "screenMatch" (default "expand").
  ScreenMatch screenMatch() const { return screenMatch_; }
  void SetScreenMatch(ScreenMatch m) { screenMatch_ = m; }
  /// Scene field "matchWidthOrHeight" (default 0, clamped to 0..1): the blend of "widthOrHeight".
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }

  /// Physical pixels per reference unit on a screen of the given size in physical pixels.
  float ScaleFactorFor(Vec2 screenSize) const;

  static void Register(ComponentRegistry& registry);

 private:
  int sortingOrder_ = 0;
  Vec2 referenceResolution_{720.0f, 1280.0f};
  ScreenMatch screenMatch_ = ScreenMatch::kExpand;
  float matchWidthOrHeight_ = 0.0f;
};

/// The outermost canvas on the object or its ancestors; null outside every canvas.
const Canvas* RootCanvasOf(const Object& object);

/// Physical pixels per layout unit for an object's UI: its root canvas's scale on the current screen;
/// 1 outside every canvas. Renderers draw text at fontSize x this.
float ScaleFactorOf(const Object& object);

}  // namespace engine
