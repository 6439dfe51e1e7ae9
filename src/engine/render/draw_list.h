#pragma once
// What one displayed frame shows, gathered from the world after its steps: the camera, the meshes,
// the lines, the particle effects and the UI. A front-end builds it once per frame and hands it to its
// renderer; the list's storage is kept from frame to frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_id.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class World;

/// One mesh: `mesh` in model space placed by `world`. `color` is the material colour tinted by the
/// renderer's "_BaseColor" property; `blended` when its alpha is below 1 (drawn after the opaque ones).
struct MeshItem {
  MeshId mesh = kNoMesh;
  Mat4 world{1.0f};
  Vec4 color{1.0f};
  bool blended = false;
};

/// One straight piece of a line renderer, drawn as a band facing the camera. World units.
struct LineItem {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  float fromWidth = 0.1f;
  float toWidth = 0.1f;
  Vec4 color{1.0f};
};

/// One playing particle effect at a world position; `time` is seconds since it started and `seed`
/// tells effects apart so that two side by side do not move in step.
struct ParticleItem {
  Vec3 position{0.0f};
  float time = 0.0f;
  std::uint32_t seed = 0;
};

enum class UiKind : std::uint8_t { kImage, kText };
enum class UiAlign : std::uint8_t { kLeft, kCenter, kRight };

/// One UI element. On the screen `rect` is in pixels (origin bottom-left, Y up); in the world (a
/// billboard) it is in world units in the camera's right/up plane around `anchor`. Images fill the
/// left `fill` share of their rectangle. Texts are the `textLength` bytes of UTF-8 at `textOffset` in
/// the list's text storage, `fontSize` high (pixels, or world units for a billboard), vertically
/// centred in the rectangle and aligned by `align`.
struct UiItem {
  UiKind kind = UiKind::kImage;
  UiAlign align = UiAlign::kCenter;
  Rect rect;
  Vec4 color{1.0f};
  float fill = 1.0f;
  float fontSize = 0.0f;
  std::uint32_t textOffset = 0;
  std::uint32_t textLength = 0;
  Vec3 anchor{0.0f};
  /// The sorting order of its canvas (0 in the world).
  int sortingOrder = 0;
};

struct DrawList {
  /// False when no main camera is enabled: only the UI is drawn then.
  bool hasCamera = false;
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  /// The main camera's world position and its right and up axes (for bands and billboards).
  Vec3 cameraPosition{0.0f};
  Vec3 cameraRight{1.0f, 0.0f, 0.0f};
  Vec3 cameraUp{0.0f, 1.0f, 0.0f};
  /// The screen the UI is laid out on, in physical pixels, and its pixels per density-independent unit.
  int viewportWidth = 0;
  int viewportHeight = 0;
  float pixelRatio = 1.0f;

  std::vector<MeshItem> meshes;
  std::vector<LineItem> lines;
  std::vector<ParticleItem> particles;
  /// UI elements placed in the world (outside every canvas): energy bars, price tags.
  std::vector<UiItem> billboards;
  /// Screen UI, back to front: the order of the UI ray test, so the last item under a point is the
  /// element that takes a press there.
  std::vector<UiItem> ui;
  /// Storage of every text of `billboards` and `ui`.
  std::string text;

  /// Empties every list, keeping the storage.
  void Clear();
  /// The text of a UI item.
  std::string_view TextOf(const UiItem& item) const {
    return std::string_view(text).substr(item.textOffset, item.textLength);
  }
};

/// World units per UI pixel for elements placed in the world.
constexpr float kWorldUiUnitsPerPixel = 0.01f;

/// Fills `list` (cleared first) from the loaded scenes of `world` as they stand after the last step.
void BuildDrawList(World& world, DrawList& list);

}  // namespace engine
