/*
 * Flattens the loaded scenes into the lists a renderer draws. BuildDrawList clears the list, then
 * has one Builder walk the roots depth first; afterwards it copies the camera the walk found and
 * sorts the screen UI. For each object, Visit classifies the components through Kinds, derives a
 * world matrix and a UiFrame from the parent's, appends the items, and hands both down to the
 * children. Begin must run before the first Visit, because root canvases are laid out from the
 * screen rectangle it stores.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/registry/component_registry.h"
#include "engine/render/animation_clips.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {

// Resets only hasCamera among the camera members: the view, projection and axes keep their last
// values, so they mean something only while hasCamera is true.
void DrawList::Clear() {
  hasCamera = false;
  meshes.clear();
  lines.clear();
  particles.clear();
  billboards.clear();
  ui.clear();
  text.clear();
}

namespace {

// Where a UI element's rectangle lands: laid out unscaled inside its parent's unscaled rectangle, then
// mapped to the screen through the scales of its ancestors and its own (button tweens, pulses).
struct UiFrame {
  Rect layout;
  Vec2 offset{0.0f};
  Vec2 scale{1.0f};
  float unit = 1.0f;  // physical pixels per layout unit: the root canvas's scale factor, 1 in the world

  Rect Mapped(const Rect& r) const { return {offset + scale * r.min, offset + scale * r.max}; }
  // Composes the element's own scale about its pivot with the mapping so far, so the pivot stays
  // where the parent put it. Under an identity parent, a side from 0 to 100 with pivot 0.5 and
  // scale 2 gets offset 50 - 2 * 50 = -50 and maps to -50..150, while 50 still maps to 50.
  UiFrame Child(const Rect& childLayout, Vec2 pivotFraction, Vec2 ownScale) const {
    Vec2 pivot = childLayout.min + childLayout.size() * pivotFraction;
    UiFrame f;
    f.unit = unit;
    f.layout = childLayout;
    f.offset = offset + scale * (pivot - ownScale * pivot);
    f.scale = scale * ownScale;
    return f;
  }
};

// Scaling the rotation's columns and writing the position into the fourth gives translation *
// rotation * scale without two more matrix products.
Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::toMat4(t.localRotation());
  Vec3 s = t.localScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(t.localPosition(), 1.0f);
  return m;
}

enum class Kind : std::uint8_t {
  kOther,
  kMesh,
  kLine,
  kParticles,
  kImage,
  kText,
  kCanvas,
  kUiRect,
  kAnimator,
  kCamera
};

// Tells the engine's drawn types apart by their registered type, a pointer comparison, instead of a
// dynamic_cast per type per component: the walk meets every component of the map each frame.
class Kinds {
 public:
  explicit Kinds(const ComponentRegistry& registry) {
    Add<MeshRenderer>(registry, Kind::kMesh);
    Add<LineRenderer>(registry, Kind::kLine);
    Add<ParticleSystem>(registry, Kind::kParticles);
    Add<Image>(registry, Kind::kImage);
    Add<Text>(registry, Kind::kText);
    Add<Canvas>(registry, Kind::kCanvas);
    Add<UIRect>(registry, Kind::kUiRect);
    Add<Animator>(registry, Kind::kAnimator);
    Add<Camera>(registry, Kind::kCamera);
  }
  // A component that carries a type is matched by that exact type, so one derived from a drawn
  // class but registered under its own type is kOther. The casts below would accept derived
  // classes.
  Kind Of(const Component& c) const {
    if (const TypeInfo* type = c.type()) {
      for (std::size_t i = 0; i < count_; ++i)
        if (types_[i] == type) return kinds_[i];
      return Kind::kOther;
    }
    // Components made outside every registry.
    if (dynamic_cast<const MeshRenderer*>(&c)) return Kind::kMesh;
    if (dynamic_cast<const LineRenderer*>(&c)) return Kind::kLine;
    if (dynamic_cast<const ParticleSystem*>(&c)) return Kind::kParticles;
    if (dynamic_cast<const Image*>(&c)) return Kind::kImage;
    if (dynamic_cast<const Text*>(&c)) return Kind::kText;
    if (dynamic_cast<const Canvas*>(&c)) return Kind::kCanvas;
    if (dynamic_cast<const UIRect*>(&c)) return Kind::kUiRect;
    if (dynamic_cast<const Animator*>(&c)) return Kind::kAnimator;
    if (dynamic_cast<const Camera*>(&c)) return Kind::kCamera;
    return Kind::kOther;
  }

 private:
  template <class T>
  void Add(const ComponentRegistry& registry, Kind kind) {
    // Types the registry does not hold take no slot, so the first count_ entries stay dense and
    // free of nulls.
    if (const TypeInfo* type = registry.Find(typeid(T))) {
      types_[count_] = type;
      kinds_[count_] = kind;
      ++count_;
    }
  }
  // Nine slots for the nine Add calls of the constructor. Add does not check the bound, so another
  // kind needs both arrays enlarged.
  const TypeInfo* types_[9] = {};
  Kind kinds_[9] = {};
  std::size_t count_ = 0;
};

class Builder {
 public:
  Builder(DrawList& list, const ComponentRegistry& registry) : list_(list), kinds_(registry) {}

  void Visit(const Object& object, const Mat4& parentWorld, const Canvas* canvas,
             const UiFrame& parentFrame) {
    // Returning here also skips the children, so an inactive object hides its whole subtree,
    // cameras included.
    if (!object.activeSelf()) return;
    const Transform& t = object.transform();
    Mat4 world = parentWorld * LocalMatrix(t);

    // One look at each component: what it is, and the ones that shape the others.
    constexpr std::size_t kKnown = 16;
    Kind kinds[kKnown];
    const auto& components = object.components();
    const Canvas* ownCanvas = nullptr;
    const UIRect* uiRect = nullptr;
    AnimationPose pose;
    // This pass finishes before any item is added, so an Animator or UIRect listed after an Image
    // still affects it. The first canvas and the first rectangle win, enabled or not; among
    // several enabled animators the last one's pose is kept.
    for (std::size_t i = 0; i < components.size(); ++i) {
      const Component& c = *components[i];
      Kind kind = kinds_.Of(c);
      if (i < kKnown) kinds[i] = kind;
      if (kind == Kind::kCanvas) {
        if (!ownCanvas) ownCanvas = static_cast<const Canvas*>(&c);
      } else if (kind == Kind::kUiRect) {
        if (!uiRect) uiRect = static_cast<const UIRect*>(&c);
      } else if (kind == Kind::kAnimator && c.enabled()) {
        auto& animator = static_cast<const Animator&>(c);
        pose = PoseOf(animator.currentState(), animator.stateTime());
      } else if (kind == Kind::kCamera && !camera_) {
        auto& camera = static_cast<const Camera&>(c);
        if (camera.isMain() && camera.enabled()) camera_ = &camera;
      }
    }
    // Multiplied on the right, the pose acts in the object's own space; the children inherit it
    // through `world`.
    if (!pose.identity) world = world * pose.Matrix();

    // The first canvas on the way down lays its elements out on the screen; above it, UI elements
    // sit in the world around their object's origin.
    const UiFrame* base = &parentFrame;
    // Declared outside the branch because `base` may point to it until the frame is copied below.
    UiFrame rootCanvasFrame;
    if (ownCanvas) {
      if (!canvas) {
        // Laid out at the root canvas's scale, exactly as ScreenRectOf and the UI ray test do.
        rootCanvasFrame = screen_;
        rootCanvasFrame.unit = ownCanvas->ScaleFactorFor(screen_.layout.size());
        base = &rootCanvasFrame;
      }
      // A nested canvas keeps the frame it was given, but from here down its own enabled flag and
      // sorting order decide for the elements.
      canvas = ownCanvas;
    }
    bool inWorld = canvas == nullptr;
    UiFrame frame = *base;
    Vec2 ownScale = Vec2(t.localScale()) * Vec2(pose.scale);
    if (uiRect) {
      frame = base->Child(uiRect->RectIn(base->layout, base->unit), uiRect->pivot(), ownScale);
    } else if (ownScale != Vec2(1.0f)) {
      // Without a rectangle of its own, the object takes over its parent's layout and scales it
      // about the centre.
      frame = base->Child(base->layout, Vec2(0.5f), ownScale);
    }
    // On the screen the pose's offset has to be added by hand: 0.5 at a frame scale of 2 moves the
    // element by 0.5 * 40 * 2 = 40 pixels. In the world the anchor comes from a matrix that
    // already includes the pose.
    if (!pose.identity && !inWorld) frame.offset += Vec2(pose.offset) * 40.0f * frame.scale;

    for (std::size_t i = 0; i < components.size(); ++i) {
      Component* component = components[i].get();
      if (!component->enabled()) continue;
      // Components past the first kKnown were not remembered by the first pass, so they are
      // classified again.
      switch (i < kKnown ? kinds[i] : kinds_.Of(*component)) {
        case Kind::kMesh:
          AddMesh(*static_cast<MeshRenderer*>(component), world);
          break;
        case Kind::kLine:
          AddLine(*static_cast<LineRenderer*>(component), world);
          break;
        case Kind::kParticles: {
          auto* particles = static_cast<ParticleSystem*>(component);
          // The counter advances per playing effect in visit order. The product wraps at 32 bits,
          // but the factor is odd, so different counts still give different seeds.
          if (particles->isPlaying())
            list_.particles.push_back(
                {Vec3(world[3]), static_cast<float>(particles->time()), seed_++ * 2654435761u});
          break;
        }
        case Kind::kImage:
        case Kind::kText:
          if (inWorld) {
            AddUi(*static_cast<Graphic*>(component), frame, true, Vec3(world[3]), 0);
          } else if (canvas->enabled()) {
            AddUi(*static_cast<Graphic*>(component), frame, false, Vec3(0.0f), canvas->sortingOrder());
          }
          break;
        default:
          break;
      }
    }
    // Children follow their parent's own items, so at equal sorting order they end up in front of
    // it; the stable sort in BuildDrawList relies on this order.
    for (const auto& child : object.children()) Visit(*child, world, canvas, frame);
  }

  void Begin(const World& w) { screen_.layout = ScreenRect(w); }
  /// The first enabled main camera met, in the order World::mainCamera looks.
  const Camera* camera() const { return camera_; }

 private:
  void AddMesh(MeshRenderer& r, const Mat4& world) {
    MeshId id = r.meshId();
    if (id == kNoMesh) return;
    Vec4 color = r.drawColor();
    // The margin below 1 keeps an alpha such as 0.9995, left by rounding in a tint, among the
    // opaque meshes.
    list_.meshes.push_back({id, world, color, color.w < 0.999f});
  }

  // Turns n points into n - 1 pieces with the width interpolated by point index, not by distance:
  // three points going from width 1 to 0 give pieces 1 to 0.5 and 0.5 to 0. Local points go
  // through `world`, so an animator's pose moves them too.
  void AddLine(LineRenderer& r, const Mat4& world) {
    int n = r.positionCount();
    // Also keeps `span` at 1 or more, so the divisions below never divide by zero.
    if (n < 2) return;
    Vec4 color = r.drawColor();
    auto at = [&](int i) {
      Vec3 p = r.GetPosition(i);
      return r.useWorldSpace() ? p : Vec3(world * Vec4(p, 1.0f));
    };
    float span = static_cast<float>(n - 1);
    Vec3 from = at(0);
    for (int i = 1; i < n; ++i) {
      Vec3 to = at(i);
      float w0 = glm::mix(r.startWidth(), r.endWidth(), static_cast<float>(i - 1) / span);
      float w1 = glm::mix(r.startWidth(), r.endWidth(), static_cast<float>(i) / span);
      list_.lines.push_back({from, to, w0, w1, color});
      from = to;
    }
  }

  void AddUi(Graphic& g, const UiFrame& frame, bool inWorld, Vec3 anchor, int order) {
    UiItem item;
    item.rect = frame.Mapped(frame.layout);
    item.color = g.color();
    item.anchor = anchor;
    item.sortingOrder = order;
    if (auto* image = dynamic_cast<Image*>(&g)) {
      item.kind = UiKind::kImage;
      item.fill = image->fillAmount();
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
      // Leaves before anything is stored, so an empty text adds neither an item nor bytes.
      if (text->text().empty()) return;
      item.kind = UiKind::kText;
      switch (text->alignment()) {
        case TextAlignment::kLeft:
          item.align = UiAlign::kLeft;
          break;
        case TextAlignment::kRight:
          item.align = UiAlign::kRight;
          break;
        default:
          item.align = UiAlign::kCenter;
          break;
      }
      // Only the vertical scale counts for the height: size 20 at unit 2 and scale 1.5 becomes 60.
      item.fontSize = static_cast<float>(text->fontSize()) * frame.unit * frame.scale.y;
      // Taken before the append, so it marks where this text starts. An offset stays valid when
      // the storage reallocates as later texts are added; a pointer would not.
      item.textOffset = static_cast<std::uint32_t>(list_.text.size());
      item.textLength = static_cast<std::uint32_t>(text->text().size());
      list_.text += text->text();
    } else {
      return;
    }
    // The rectangle shrinks around the anchor, which is already in world units and stays as it is:
    // a width of 100 becomes 1 world unit.
    if (inWorld) {
      item.rect.min *= kWorldUiUnitsPerPixel;
      item.rect.max *= kWorldUiUnitsPerPixel;
      item.fontSize *= kWorldUiUnitsPerPixel;
      list_.billboards.push_back(item);
    } else {
      list_.ui.push_back(item);
    }
  }

  DrawList& list_;
  Kinds kinds_;
  UiFrame screen_;
  const Camera* camera_ = nullptr;
  std::uint32_t seed_ = 1;
};

}  // namespace

void BuildDrawList(World& world, DrawList& list) {
  list.Clear();
  list.viewportWidth = world.screenWidth();
  list.viewportHeight = world.screenHeight();
  list.pixelRatio = world.pixelRatio();
  Builder builder(list, world.registry());
  builder.Begin(world);
  // Elements outside every canvas lay out around their object's origin: a parent rectangle of no size.
  UiFrame origin;
  origin.layout = Rect{};
  for (Scene* scene : world.scenes().loadedScenes())
    for (const auto& root : scene->roots()) builder.Visit(*root, Mat4(1.0f), nullptr, origin);
  // Read after the walk, since the main camera may sit anywhere in the scenes.
  if (const Camera* camera = builder.camera()) {
    list.hasCamera = true;
    list.view = camera->ViewMatrix();
    list.projection = camera->ProjectionMatrix();
    list.cameraPosition = camera->transform().position();
    list.cameraRight = camera->transform().right();
    list.cameraUp = camera->transform().up();
  }
  // Back to front as the UI ray test ranks them: canvas order first, then hierarchy order.
  std::stable_sort(list.ui.begin(), list.ui.end(),
                   [](const UiItem& a, const UiItem& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace engine
