/*
 * Turns simple solids and flat shapes into a growing triangle list. The shape methods work out
 * corner points and pass them through Triangle or Quad to Add, which moves each point by the
 * current placement and packs its colour into bytes. The placement acts when a point is added, so
 * it must be set before the shape and later changes leave stored vertices alone. Corners run
 * counter-clockwise seen from outside, and a new shape must keep that order for its faces to point
 * the same way.
 */
#include "app/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Vec3;

namespace {
constexpr float kTau = 6.2831853f;
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void MeshBuilder::Add(Vec3 p, Paint paint) {
  Vec3 q = Vec3(placement_ * engine::Vec4(p, 1.0f));
  vertices_.push_back({q.x, q.y, q.z, Byte(paint.rgb.x), Byte(paint.rgb.y), Byte(paint.rgb.z),
                       static_cast<std::uint8_t>(paint.tinted ? 255 : 0)});
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Paint paint) {
  Add(a, paint);
  Add(b, paint);
  Add(c, paint);
}

// The corners must go round the outline, since the split runs along a-c. Stores six vertices.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Paint paint) {
  Triangle(a, b, c, paint);
  Triangle(a, c, d, paint);
}

void MeshBuilder::Box(Vec3 center, Vec3 size, Paint paint) {
  Vec3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
  Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), paint);      // top
  Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), paint);  // bottom
  Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), paint);      // +z
  Quad(P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), paint);  // -z
  Quad(P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), paint);      // +x
  Quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), paint);  // -x
}

// The radii reach the corners, not the flats: four sides turned 45 degrees with radius 0.15 give
// faces square to X and Z, about 0.106 from the axis.
void MeshBuilder::Prism(Vec3 base, float r0, float r1, float height, int sides, Paint paint,
                        float rotationDegrees, bool caps) {
  float turn = rotationDegrees * kTau / 360.0f;
  auto At = [&](int i, float r, float y) {
    float a = turn + kTau * static_cast<float>(i) / static_cast<float>(sides);
    return base + Vec3(std::sin(a) * r, y, std::cos(a) * r);
  };
  Vec3 top = base + Vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    Vec3 b0 = At(i, r0, 0), b1 = At(i + 1, r0, 0);
    Vec3 t0 = At(i, r1, height), t1 = At(i + 1, r1, height);
    if (r1 > 0.0f) {
      Quad(b0, b1, t1, t0, paint);
      if (caps) Triangle(top, t0, t1, paint);
    } else {
      Triangle(b0, b1, top, paint);
    }
    // b1 comes before b0 so that the bottom cap faces down.
    if (caps) Triangle(base, b1, b0, paint);
  }
}

void MeshBuilder::Beam(Vec3 a, Vec3 b, float thickness, Paint paint) {
  Vec3 axis = b - a;
  float length = glm::length(axis);
  // A zero length would divide by zero below.
  if (length <= 0.0f) return;
  Vec3 dir = axis / length;
  // Any side vector across the beam will do: the beam is square.
  Vec3 side = std::abs(dir.y) < 0.9f ? glm::normalize(glm::cross(dir, Vec3(0, 1, 0)))
                                     : glm::normalize(glm::cross(dir, Vec3(1, 0, 0)));
  Vec3 other = glm::cross(side, dir);
  // Maps local Y onto the beam with `a` as origin. Side, dir and other form a right-handed set, so
  // Box's faces still point outward.
  engine::Mat4 frame(engine::Vec4(side, 0), engine::Vec4(dir, 0), engine::Vec4(other, 0), engine::Vec4(a, 1));
  engine::Mat4 saved = placement_;
  // The frame applies first, then the caller's placement, which is put back afterwards.
  placement_ = placement_ * frame;
  Box(Vec3(0, length * 0.5f, 0), Vec3(thickness, length, thickness), paint);
  placement_ = saved;
}

void MeshBuilder::Sphere(Vec3 center, Vec3 radii, int rings, int sides, Paint paint) {
  auto At = [&](int ring, int side) {
    float v = kTau * 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
    float u = kTau * static_cast<float>(side) / static_cast<float>(sides);
    return center + Vec3(std::sin(v) * std::sin(u), std::cos(v), std::sin(v) * std::cos(u)) * radii;
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < sides; ++s) {
      Vec3 a = At(r, s), b = At(r + 1, s), c = At(r + 1, s + 1), d = At(r, s + 1);
      // At the poles two corners of the quad coincide, so one triangle is enough. Needs at least
      // two rings; 4 rings of 8 sides give 48 triangles.
      if (r == 0) {
        Triangle(a, b, c, paint);
      } else if (r == rings - 1) {
        Triangle(a, b, d, paint);
      } else {
        Quad(a, b, c, d, paint);
      }
    }
}

void MeshBuilder::Disc(Vec3 center, float radius, int sides, Paint paint) {
  for (int i = 0; i < sides; ++i) {
    float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    Triangle(center, center + Vec3(std::sin(a0), 0, std::cos(a0)) * radius,
             center + Vec3(std::sin(a1), 0, std::cos(a1)) * radius, paint);
  }
}

void MeshBuilder::Ring(Vec3 center, float inner, float outer, int sides, Paint paint) {
  for (int i = 0; i < sides; ++i) {
    float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
    float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    Quad(center + d0 * inner, center + d0 * outer, center + d1 * outer, center + d1 * inner, paint);
  }
}

void MeshBuilder::Polygon(const std::vector<Vec3>& points, Paint paint) {
  // Five points give three triangles; fewer than three give none. Writing i + 1 avoids unsigned
  // wrap-around on an empty list.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) Triangle(points[0], points[i], points[i + 1], paint);
}

void MeshBuilder::TwoSidedPolygon(const std::vector<Vec3>& points, Paint paint) {
  Polygon(points, paint);
  // Reversed order flips the winding, so the copy faces the other way.
  std::vector<Vec3> back(points.rbegin(), points.rend());
  Polygon(back, paint);
}

}  // namespace render
