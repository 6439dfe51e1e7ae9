#pragma once
// Building low-poly meshes in code: triangle lists with one colour per vertex and flat faces (the
// shading takes each face's normal from its own triangle, so vertices are never shared).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace render {

/// 16 bytes. `tint` 255: the colour is multiplied by the drawn item's colour (the part that shows a
/// pole's or a house's colour); 0: the part keeps its own colour (wood, metal, white symbols).
struct Vertex {
  float x, y, z;
  std::uint8_t r, g, b, tint;
};

/// A colour for built parts: RGB 0..1 and whether the item's colour tints it.
struct Paint {
  engine::Vec3 rgb{1.0f};
  bool tinted = true;
};
/// White that takes the item's colour.
inline Paint Tinted(float shade = 1.0f) { return {engine::Vec3(shade), true}; }
inline Paint Fixed(float r, float g, float b) { return {engine::Vec3(r, g, b), false}; }

class MeshBuilder {
 public:
  /// Parts are added through the current placement (a model-space matrix), identity at first.
  void SetPlacement(const engine::Mat4& m) { placement_ = m; }
  void ResetPlacement() { placement_ = engine::Mat4(1.0f); }

  void Triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, Paint paint);
  void Quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, Paint paint);
  /// An axis-aligned box from its centre and full size.
  void Box(engine::Vec3 center, engine::Vec3 size, Paint paint);
  /// A frustum of a regular prism along +Y from `base`: `sides` faces, radii at the bottom and the top
  /// (a top radius of 0 makes a cone or pyramid); `rotationDegrees` turns it about Y.
  void Prism(engine::Vec3 base, float bottomRadius, float topRadius, float height, int sides, Paint paint,
             float rotationDegrees = 0.0f, bool caps = true);
  /// A square beam of side `thickness` from `a` to `b`.
  void Beam(engine::Vec3 a, engine::Vec3 b, float thickness, Paint paint);
  /// A low-poly sphere (an ellipsoid with `radii`), `rings` bands of `sides` faces.
  void Sphere(engine::Vec3 center, engine::Vec3 radii, int rings, int sides, Paint paint);
  /// A flat disc in the X-Z plane facing +Y.
  void Disc(engine::Vec3 center, float radius, int sides, Paint paint);
  /// A flat ring in the X-Z plane facing +Y.
  void Ring(engine::Vec3 center, float innerRadius, float outerRadius, int sides, Paint paint);
  /// A flat polygon (fan from its first point), points counter-clockwise seen from where it faces.
  void Polygon(const std::vector<engine::Vec3>& points, Paint paint);
  /// Adds the polygon's back face too.
  void TwoSidedPolygon(const std::vector<engine::Vec3>& points, Paint paint);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  std::vector<Vertex> Take() { return std::move(vertices_); }

 private:
  void Add(engine::Vec3 p, Paint paint);
  engine::Mat4 placement_{1.0f};
  std::vector<Vertex> vertices_;
};

}  // namespace render
