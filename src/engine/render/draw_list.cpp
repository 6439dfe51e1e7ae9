#include "engine/render/draw_list.h"

#include <algorithm>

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

  Rect Mapped(const Rect& r) const { return {offset + scale * r.min, offset + scale * r.max}; }
  UiFrame Child(const Rect& childLayout, Vec2 pivotFraction, Vec2 ownScale) const {
    Vec2 pivot = childLayout.min + childLayout.size() * pivotFraction;
    UiFrame f;
    f.layout = childLayout;
    f.offset = offset + scale * (pivot - ownScale * pivot);
    f.scale = scale * ownScale;
    return f;
  }
};

Mat4 LocalMatrix(const Transform& t) {
  Mat4 m = glm::toMat4(t.localRotation());
  Vec3 s = t.localScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(t.localPosition(), 1.0f);
  return m;
}

class Builder {
 public:
  explicit Builder(DrawList& list) : list_(list) {}

  void Visit(const Object& object, const Mat4& parentWorld, const Canvas* canvas, const UiFrame& parentFrame) {
    if (!object.activeSelf()) return;
    const Transform& t = object.transform();
    Mat4 world = parentWorld * LocalMatrix(t);
    AnimationPose pose;
    for (const auto& c : object.components()) {
      auto* animator = dynamic_cast<const Animator*>(c.get());
      if (animator && animator->enabled()) pose = PoseOf(animator->currentState(), animator->stateTime());
    }
    if (!pose.identity) world = world * pose.Matrix();

    // The first canvas on the way down lays its elements out on the screen; above it, UI elements
    // sit in the world around their object's origin.
    const UiFrame* base = &parentFrame;
    if (const auto* own = object.GetComponent<Canvas>()) {
      if (!canvas) base = &screen_;
      canvas = own;
    }
    bool inWorld = canvas == nullptr;
    UiFrame frame = *base;
    Vec2 ownScale = Vec2(t.localScale()) * Vec2(pose.scale);
    const auto* uiRect = object.GetComponent<UIRect>();
    if (uiRect) {
      frame = base->Child(uiRect->RectIn(base->layout), uiRect->pivot(), ownScale);
    } else if (ownScale != Vec2(1.0f)) {
      frame = base->Child(base->layout, Vec2(0.5f), ownScale);
    }
    if (!pose.identity && !inWorld) frame.offset += Vec2(pose.offset) * 40.0f * frame.scale;

    for (const auto& c : object.components()) {
      Component* component = c.get();
      if (!component->enabled()) continue;
      if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
        AddMesh(*mesh, world);
      } else if (auto* line = dynamic_cast<LineRenderer*>(component)) {
        AddLine(*line, world);
      } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
        if (particles->isPlaying())
          list_.particles.push_back({Vec3(world[3]), static_cast<float>(particles->time()), seed_++ * 2654435761u});
      } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
        if (inWorld) {
          AddUi(*graphic, frame, true, Vec3(world[3]), 0);
        } else if (canvas->enabled()) {
          AddUi(*graphic, frame, false, Vec3(0.0f), canvas->sortingOrder());
        }
      }
    }
    for (const auto& child : object.children()) Visit(*child, world, canvas, frame);
  }

  void Begin(const World& w) { screen_.layout = ScreenRect(w); }

 private:
  void AddMesh(MeshRenderer& r, const Mat4& world) {
    MeshId id = r.meshId();
    if (id == kNoMesh) return;
    Vec4 color = r.drawColor();
    list_.meshes.push_back({id, world, color, color.w < 0.999f});
  }

  void AddLine(LineRenderer& r, const Mat4& world) {
    int n = r.positionCount();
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
      if (text->text().empty()) return;
      item.kind = UiKind::kText;
      switch (text->alignment()) {
        case TextAlignment::kLeft: item.align = UiAlign::kLeft; break;
        case TextAlignment::kRight: item.align = UiAlign::kRight; break;
        default: item.align = UiAlign::kCenter; break;
      }
      item.fontSize = static_cast<float>(text->fontSize()) * frame.scale.y;
      item.textOffset = static_cast<std::uint32_t>(list_.text.size());
      item.textLength = static_cast<std::uint32_t>(text->text().size());
      list_.text += text->text();
    } else {
      return;
    }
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
  UiFrame screen_;
  std::uint32_t seed_ = 1;
};

}  // namespace

void BuildDrawList(World& world, DrawList& list) {
  list.Clear();
  list.viewportWidth = world.screenWidth();
  list.viewportHeight = world.screenHeight();
  if (Camera* camera = world.mainCamera()) {
    list.hasCamera = true;
    list.view = camera->ViewMatrix();
    list.projection = camera->ProjectionMatrix();
    list.cameraPosition = camera->transform().position();
    list.cameraRight = camera->transform().right();
    list.cameraUp = camera->transform().up();
  }
  Builder builder(list);
  builder.Begin(world);
  // Elements outside every canvas lay out around their object's origin: a parent rectangle of no size.
  UiFrame origin;
  origin.layout = Rect{};
  for (Scene* scene : world.scenes().loadedScenes())
    for (const auto& root : scene->roots()) builder.Visit(*root, Mat4(1.0f), nullptr, origin);
  // Back to front as the UI ray test ranks them: canvas order first, then hierarchy order.
  std::stable_sort(list.ui.begin(), list.ui.end(),
                   [](const UiItem& a, const UiItem& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace engine
