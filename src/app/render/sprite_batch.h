#pragma once
// Quads built on the CPU for one draw call each: wire bands, sparkles, world and screen UI.
#include <cstdint>
#include <vector>

#include "app/render/font_atlas.h"
#include "engine/render/draw_list.h"

namespace render {

/// 24 bytes: position, atlas coordinates, RGBA8.
struct SpriteVertex {
  float x, y, z;
  float u, v;
  std::uint8_t r, g, b, a;
};

class SpriteBatch {
 public:
  explicit SpriteBatch(FontAtlas& font) : font_(font) {}

  void Clear() { vertices_.clear(); }
  const std::vector<SpriteVertex>& vertices() const { return vertices_; }

  /// Each line as a band of its widths, turned to face the camera.
  void AddLines(const std::vector<engine::LineItem>& lines, engine::Vec3 cameraPosition);
  /// Each effect as a burst of glowing dots rising and fading, facing the camera.
  void AddParticles(const std::vector<engine::ParticleItem>& particles, const engine::DrawList& list);
  /// UI elements placed in the world, in the camera's plane around their anchors.
  void AddBillboards(const engine::DrawList& list);
  /// The ground beyond the map: a flat square of `nearColor` around `centre` (half side `inner`, world
  /// units) on the plane y = centre.y, fading to `farColor` at half side `outer`.
  void AddGroundSurround(engine::Vec3 centre, float inner, float outer, engine::Vec4 nearColor,
                         engine::Vec4 farColor);
  /// A vertical gradient in clip space: `bottom` up to the height `from` (-1 to 1, the screen's bottom
  /// to its top), then `bottom` to `top` at the top of the screen.
  void AddScreenGradient(engine::Vec4 bottom, engine::Vec4 top, float from = -1.0f);
  /// Screen UI in pixels.
  void AddScreenUi(const engine::DrawList& list);

 private:
  // A 2D placement: x along `right`, y along `up`, from `origin` (world or screen).
  struct Frame {
    engine::Vec3 origin{0.0f};
    engine::Vec3 right{1, 0, 0};
    engine::Vec3 up{0, 1, 0};
  };
  void AddUiItem(const engine::DrawList& list, const engine::UiItem& item, const Frame& frame,
                 float pixelsPerUnit);
  void Rect2D(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              engine::Vec4 color);
  void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, float u0, float v0, float u1,
            float v1, engine::Vec4 color);

  FontAtlas& font_;
  std::vector<SpriteVertex> vertices_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace render
