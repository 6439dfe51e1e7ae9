#include "app/render/mesh_library.h"

#include <cmath>
#include <functional>
#include <map>

#include "game/common/pole_kinds.h"

namespace render {

using engine::Mat4;
using engine::Vec3;

namespace {

const Paint kWood = Fixed(0.42f, 0.3f, 0.2f);
const Paint kMetal = Fixed(0.55f, 0.57f, 0.6f);
const Paint kDarkMetal = Fixed(0.3f, 0.31f, 0.34f);
const Paint kPorcelain = Fixed(0.92f, 0.93f, 0.95f);
const Paint kSymbolWhite = Fixed(0.98f, 0.98f, 0.98f);
const Paint kSkin = Fixed(1.0f, 0.84f, 0.7f);

// The wire holders every pole shares: a cross arm at the wire height with an insulator at each end.
void CrossArm(MeshBuilder& b, float width) {
  b.Box(Vec3(0, 2.02f, 0), Vec3(width, 0.08f, 0.09f), kWood);
  for (float x : {-0.4f, 0.4f}) b.Prism(Vec3(x, 2.06f, 0), 0.05f, 0.035f, 0.1f, 6, kPorcelain);
}

void PoleYellow(MeshBuilder& b) {
  // A slim round post crowned with a ball: the circle pole.
  b.Prism(Vec3(0), 0.1f, 0.08f, 2.1f, 8, Tinted());
  CrossArm(b, 0.95f);
  b.Sphere(Vec3(0, 2.3f, 0), Vec3(0.16f), 4, 8, kSymbolWhite);
}

void PoleBlue(MeshBuilder& b) {
  // A square post with a second, lower arm, crowned with a pyramid: the triangle pole.
  b.Prism(Vec3(0), 0.15f, 0.12f, 2.1f, 4, Tinted(), 45.0f);
  CrossArm(b, 1.0f);
  b.Box(Vec3(0, 1.7f, 0), Vec3(0.7f, 0.07f, 0.08f), kWood);
  b.Prism(Vec3(0, 2.15f, 0), 0.2f, 0.0f, 0.36f, 3, kSymbolWhite);
}

void PoleRed(MeshBuilder& b) {
  // A lattice tower: four legs leaning in, braced at two heights, crowned with a cube: the square pole.
  const float foot = 0.34f, head = 0.09f, top = 2.0f;
  for (int i = 0; i < 4; ++i) {
    float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
    b.Beam(Vec3(sx * foot, 0, sz * foot), Vec3(sx * head, top, sz * head), 0.07f, Tinted());
  }
  for (float y : {0.55f, 1.3f}) {
    float r = foot + (head - foot) * (y / top);
    b.Beam(Vec3(-r, y, -r), Vec3(r, y, -r), 0.05f, Tinted(0.85f));
    b.Beam(Vec3(-r, y, r), Vec3(r, y, r), 0.05f, Tinted(0.85f));
    b.Beam(Vec3(-r, y, -r), Vec3(-r, y, r), 0.05f, Tinted(0.85f));
    b.Beam(Vec3(r, y, -r), Vec3(r, y, r), 0.05f, Tinted(0.85f));
  }
  b.Box(Vec3(0, top, 0), Vec3(0.22f, 0.1f, 0.22f), Tinted());
  CrossArm(b, 1.05f);
  b.Box(Vec3(0, 2.32f, 0), Vec3(0.26f), kSymbolWhite);
}

void Station(MeshBuilder& b) {
  // A transformer house: a plinth, the housing in the item's colour, a door and vents facing the
  // camera, bushings on the roof and a mast with the wire arm. The map wraps its colour band round
  // the housing.
  b.Box(Vec3(0, 0.08f, 0), Vec3(1.85f, 0.16f, 1.85f), Fixed(0.5f, 0.5f, 0.48f));
  b.Box(Vec3(0, 0.83f, 0), Vec3(1.5f, 1.34f, 1.5f), Tinted());
  b.Box(Vec3(0, 1.54f, 0), Vec3(1.62f, 0.08f, 1.62f), Fixed(0.62f, 0.63f, 0.66f));
  b.Box(Vec3(-0.35f, 0.55f, -0.76f), Vec3(0.42f, 0.75f, 0.03f), kDarkMetal);
  for (int i = 0; i < 3; ++i)
    b.Box(Vec3(0.38f, 0.45f + 0.14f * static_cast<float>(i), -0.76f), Vec3(0.42f, 0.05f, 0.03f), kDarkMetal);
  for (float x : {-0.5f, 0.5f}) b.Prism(Vec3(x, 1.58f, 0.45f), 0.1f, 0.06f, 0.35f, 6, kPorcelain);
  b.Prism(Vec3(0, 1.58f, 0), 0.09f, 0.07f, 0.47f, 6, kDarkMetal);
  b.Box(Vec3(0, 2.02f, 0), Vec3(1.0f, 0.09f, 0.1f), kDarkMetal);
  for (float x : {-0.4f, 0.4f}) b.Prism(Vec3(x, 2.06f, 0), 0.05f, 0.035f, 0.1f, 6, kPorcelain);
}

void House(MeshBuilder& b) {
  // Walls, a pitched roof in the house's colour, a door and lit windows.
  const Paint walls = Fixed(0.95f, 0.9f, 0.8f);
  b.Box(Vec3(0, 0.55f, 0), Vec3(1.5f, 1.1f, 1.3f), walls);
  Paint roof = Tinted();
  float w = 0.85f, d = 0.75f, eave = 1.1f, ridge = 1.75f;
  b.Quad(Vec3(-w, eave, -d), Vec3(-w, eave, d), Vec3(0, ridge, d), Vec3(0, ridge, -d), roof);
  b.Quad(Vec3(w, eave, d), Vec3(w, eave, -d), Vec3(0, ridge, -d), Vec3(0, ridge, d), roof);
  b.Triangle(Vec3(-0.75f, 1.1f, 0.65f), Vec3(0.75f, 1.1f, 0.65f), Vec3(0, 1.7f, 0.65f), walls);
  b.Triangle(Vec3(0.75f, 1.1f, -0.65f), Vec3(-0.75f, 1.1f, -0.65f), Vec3(0, 1.7f, -0.65f), walls);
  b.Box(Vec3(0.45f, 1.75f, -0.3f), Vec3(0.18f, 0.4f, 0.18f), Fixed(0.6f, 0.35f, 0.28f));
  b.Box(Vec3(0, 0.35f, -0.66f), Vec3(0.34f, 0.7f, 0.04f), kWood);
  for (float x : {-0.5f, 0.5f})
    b.Box(Vec3(x, 0.65f, -0.66f), Vec3(0.3f, 0.3f, 0.04f), Fixed(0.35f, 0.55f, 0.75f));
}

void Rock(MeshBuilder& b) {
  b.Sphere(Vec3(0, 0.32f, 0), Vec3(0.8f, 0.55f, 0.65f), 3, 6, Tinted());
  b.SetPlacement(glm::rotate(Mat4(1.0f), 0.6f, Vec3(0, 1, 0)));
  b.Sphere(Vec3(0.55f, 0.18f, 0.3f), Vec3(0.38f, 0.3f, 0.34f), 3, 5, Tinted(0.85f));
  b.ResetPlacement();
}

void Ground(MeshBuilder& b) {
  // A unit tile, top at y = 0; the map scales it to its size.
  b.Quad(Vec3(-0.5f, 0, -0.5f), Vec3(-0.5f, 0, 0.5f), Vec3(0.5f, 0, 0.5f), Vec3(0.5f, 0, -0.5f), Tinted());
}

void Water(MeshBuilder& b) {
  // A unit tile just above the ground with a few light ripples.
  b.Quad(Vec3(-0.5f, 0.03f, -0.5f), Vec3(-0.5f, 0.03f, 0.5f), Vec3(0.5f, 0.03f, 0.5f),
         Vec3(0.5f, 0.03f, -0.5f), Tinted());
  const float ripples[][3] = {
      {-0.3f, -0.25f, 0.18f}, {0.15f, 0.2f, 0.22f}, {0.3f, -0.35f, 0.12f}, {-0.2f, 0.35f, 0.14f}};
  for (const auto& r : ripples) {
    float x = r[0], z = r[1], len = r[2];
    b.Quad(Vec3(x - len, 0.035f, z - 0.012f), Vec3(x - len, 0.035f, z + 0.012f),
           Vec3(x + len, 0.035f, z + 0.012f), Vec3(x + len, 0.035f, z - 0.012f), Fixed(0.75f, 0.88f, 0.97f));
  }
}

void TreeTrunk(MeshBuilder& b) { b.Prism(Vec3(0), 0.17f, 0.1f, 1.5f, 6, Tinted()); }

void CrownRound(MeshBuilder& b) { b.Sphere(Vec3(0), Vec3(0.95f, 0.9f, 0.95f), 4, 7, Tinted()); }

void CrownTall(MeshBuilder& b) {
  // A fir: three stacked cones, origin at the lowest one's base.
  b.Prism(Vec3(0, 0, 0), 0.9f, 0.0f, 1.3f, 7, Tinted(0.92f));
  b.Prism(Vec3(0, 0.7f, 0), 0.72f, 0.0f, 1.15f, 7, Tinted(1.0f), 20.0f);
  b.Prism(Vec3(0, 1.35f, 0), 0.5f, 0.0f, 0.95f, 7, Tinted(1.08f), 40.0f);
}

void CrownTwin(MeshBuilder& b) {
  b.Sphere(Vec3(-0.3f, 0, 0), Vec3(0.75f, 0.7f, 0.75f), 4, 7, Tinted(0.95f));
  b.Sphere(Vec3(0.35f, 0.45f, 0.1f), Vec3(0.6f, 0.58f, 0.6f), 4, 7, Tinted(1.06f));
}

void Hand(MeshBuilder& b) {
  // A pointing hand, fingertip at the origin, reaching down; the cuff takes the item's colour.
  b.Prism(Vec3(0, 0, 0), 0.1f, 0.11f, 0.75f, 6, kSkin);
  b.Sphere(Vec3(0, 0.02f, 0), Vec3(0.1f), 3, 6, kSkin);
  b.Box(Vec3(0.05f, 0.95f, 0.02f), Vec3(0.55f, 0.5f, 0.28f), kSkin);
  for (float x : {0.1f, 0.25f}) b.Box(Vec3(x, 0.68f, 0.08f), Vec3(0.13f, 0.22f, 0.2f), kSkin);
  b.SetPlacement(glm::rotate(Mat4(1.0f), 0.7f, Vec3(0, 0, 1)));
  b.Box(Vec3(-0.05f, 0.85f, 0.05f), Vec3(0.13f, 0.35f, 0.14f), kSkin);
  b.ResetPlacement();
  b.Box(Vec3(0.05f, 1.32f, 0.02f), Vec3(0.62f, 0.28f, 0.34f), Tinted());
}

void Cross(MeshBuilder& b) {
  // Two bars in the X-Y plane, one unit across.
  for (float angle : {0.785398f, -0.785398f}) {
    b.SetPlacement(glm::rotate(Mat4(1.0f), angle, Vec3(0, 0, 1)));
    b.Box(Vec3(0), Vec3(1.0f, 0.22f, 0.08f), Tinted());
  }
  b.ResetPlacement();
}

void Circle(MeshBuilder& b) {
  // A ring with a faint inner disc on the ground, one unit across.
  b.Ring(Vec3(0, 0.01f, 0), 0.38f, 0.5f, 24, Tinted());
  b.Disc(Vec3(0, 0.005f, 0), 0.38f, 24, Tinted(0.7f));
}

void EnergyBar(MeshBuilder& b) { b.Box(Vec3(0), Vec3(1.0f, 0.16f, 0.04f), Tinted()); }

void PriceTag(MeshBuilder& b) {
  b.TwoSidedPolygon({Vec3(-0.5f, -0.15f, 0), Vec3(0, -0.3f, 0), Vec3(0.5f, -0.15f, 0), Vec3(0.5f, 0.25f, 0),
                     Vec3(-0.5f, 0.25f, 0)},
                    Tinted());
}

void Bolt(MeshBuilder& b) {
  // A lightning bolt in the X-Y plane, one unit high, centred.
  b.TwoSidedPolygon({Vec3(0.05f, 0.5f, 0), Vec3(-0.28f, -0.02f, 0), Vec3(-0.02f, -0.02f, 0)}, Tinted());
  b.TwoSidedPolygon({Vec3(0.05f, 0.5f, 0), Vec3(-0.02f, -0.02f, 0), Vec3(0.12f, 0.08f, 0)}, Tinted());
  b.TwoSidedPolygon({Vec3(0.28f, 0.08f, 0), Vec3(-0.05f, -0.5f, 0), Vec3(0.02f, 0.08f, 0)}, Tinted());
  b.TwoSidedPolygon({Vec3(-0.05f, -0.5f, 0), Vec3(-0.02f, -0.02f, 0), Vec3(0.02f, 0.08f, 0)}, Tinted());
}

// The colour-blind signs of the three pole colours, plates in the X-Y plane about half a unit across.
void SymbolPlate(MeshBuilder& b, const std::vector<Vec3>& shape) {
  std::vector<Vec3> back;
  for (const Vec3& p : shape) back.push_back(p * 1.25f + Vec3(0, 0, 0.02f));
  b.TwoSidedPolygon(back, Fixed(0.15f, 0.15f, 0.17f));
  b.TwoSidedPolygon(shape, Tinted());
}
std::vector<Vec3> CircleShape() {
  std::vector<Vec3> pts;
  for (int i = 0; i < 16; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / 16.0f;
    pts.push_back(Vec3(std::cos(a) * 0.25f, std::sin(a) * 0.25f, 0));
  }
  return pts;
}

// The primitives: unit size, centred on the origin.
void Cube(MeshBuilder& b) { b.Box(Vec3(0), Vec3(1.0f), Tinted()); }
void SpherePrim(MeshBuilder& b) { b.Sphere(Vec3(0), Vec3(0.5f), 6, 10, Tinted()); }
void Cylinder(MeshBuilder& b) { b.Prism(Vec3(0, -0.5f, 0), 0.5f, 0.5f, 1.0f, 12, Tinted()); }
void Capsule(MeshBuilder& b) {
  b.Prism(Vec3(0, -0.5f, 0), 0.5f, 0.5f, 1.0f, 10, Tinted(), 0.0f, false);
  b.Sphere(Vec3(0, 0.5f, 0), Vec3(0.5f), 6, 10, Tinted());
  b.Sphere(Vec3(0, -0.5f, 0), Vec3(0.5f), 6, 10, Tinted());
}
void Plane(MeshBuilder& b) {
  b.Quad(Vec3(-0.5f, 0, -0.5f), Vec3(-0.5f, 0, 0.5f), Vec3(0.5f, 0, 0.5f), Vec3(0.5f, 0, -0.5f), Tinted());
}
void QuadPrim(MeshBuilder& b) {
  b.Quad(Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0), Vec3(-0.5f, 0.5f, 0), Tinted());
}

using Build = std::function<void(MeshBuilder&)>;
const std::map<std::string, Build>& Builders() {
  static const std::map<std::string, Build> builders{
      {"cube", Cube},
      {"sphere", SpherePrim},
      {"cylinder", Cylinder},
      {"capsule", Capsule},
      {"plane", Plane},
      {"quad", QuadPrim},
      {"ground", Ground},
      {"water", Water},
      {"rock", Rock},
      {"house", House},
      {"station", Station},
      {"pole_yellow", PoleYellow},
      {"pole_blue", PoleBlue},
      {"pole_red", PoleRed},
      {"tree_trunk", TreeTrunk},
      {"crown_round", CrownRound},
      {"crown_tall", CrownTall},
      {"crown_twin", CrownTwin},
      {"hand", Hand},
      {"cross", Cross},
      {"circle", Circle},
      {"energy_bar", EnergyBar},
      {"price_tag", PriceTag},
      {"bolt", Bolt},
      {"symbol_circle", [](MeshBuilder& b) { SymbolPlate(b, CircleShape()); }},
      {"symbol_triangle",
       [](MeshBuilder& b) {
         SymbolPlate(b, {Vec3(0, 0.28f, 0), Vec3(-0.27f, -0.2f, 0), Vec3(0.27f, -0.2f, 0)});
       }},
      {"symbol_square",
       [](MeshBuilder& b) {
         SymbolPlate(b, {Vec3(-0.22f, -0.22f, 0), Vec3(0.22f, -0.22f, 0), Vec3(0.22f, 0.22f, 0),
                         Vec3(-0.22f, 0.22f, 0)});
       }},
  };
  return builders;
}

}  // namespace

std::optional<std::vector<Vertex>> BuildNamedMesh(const std::string& name) {
  auto it = Builders().find(name);
  if (it == Builders().end()) return std::nullopt;
  MeshBuilder b;
  it->second(b);
  return b.Take();
}

const std::vector<std::string>& NamedMeshes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, build] : Builders()) out.push_back(name);
    return out;
  }();
  return names;
}

float BlobShadowRadius(const std::string& name) {
  static const std::map<std::string, float> radii = [] {
    std::map<std::string, float> r{
        {"tree_trunk", 1.1f}, {"house", 1.25f}, {"station", 1.3f}, {"rock", 0.95f}};
    for (const game::PoleKind& kind : game::kPoleKinds) r.emplace(kind.mesh, kind.shadowRadius);
    return r;
  }();
  auto it = radii.find(name);
  return it == radii.end() ? 0.0f : it->second;
}

}  // namespace render
