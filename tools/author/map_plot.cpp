/*
 * Paints a described map from above into a buffer of RGB bytes, and writes such a buffer as a PNG.
 * PlotMap works through a Canvas, which turns world coordinates into pixels and clips at the
 * edges. Later shapes cover earlier ones, so the order of drawing matters: ground and grid, water,
 * rocks, trees, stations, then houses with their numbers on top. The macro defined before
 * stb_image_write.h places that library's function bodies in this unit, so no other unit of the
 * same program may define it too.
 */
#include "map_plot.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "map_layout.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace author {
namespace {

struct Rgb {
  unsigned char r, g, b;
};

const Rgb kGround{107, 173, 89}, kWater{64, 140, 230}, kRock{128, 128, 133}, kTree{34, 92, 40},
    kTrunk{20, 55, 24}, kOutline{30, 30, 30}, kWhite{250, 250, 250};

// A colour without a pole kind is drawn in the colour of the first kind.
Rgb ColourOf(Colour c) {
  const game::PoleKind* kind = game::FindPoleKind(c);
  const std::array<double, 3>& rgb = (kind ? *kind : game::kPoleKinds.front()).colour;
  // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 128, not 127. Values
  // must lie between 0 and 1.
  auto byte = [](double v) { return static_cast<unsigned char>(v * 255.0 + 0.5); };
  return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
}

// 3 x 5 digits, one row per entry, high bit on the left.
const unsigned char kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                      {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                      {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

class Canvas {
 public:
  // Only a reference to the description is kept, so it must outlive the canvas.
  Canvas(const MapDescription& d, int ppu) : d_(d), ppu_(ppu) {
    pic.width = static_cast<int>(std::ceil(d.ground.x * ppu));
    pic.height = static_cast<int>(std::ceil(d.ground.y * ppu));
    // The cast comes first so that the product is computed in size_t and not in int.
    pic.rgb.assign(static_cast<std::size_t>(pic.width) * pic.height * 3, 0);
  }
  Picture pic;

  void Pixel(int x, int y, Rgb c) {
    // Clipping here lets the shapes hang over the edge of the ground without checks of their own.
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return;
    unsigned char* p = &pic.rgb[(static_cast<std::size_t>(y) * pic.width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  // The world's origin is the middle of the picture, and z is flipped so that north is up. On a 40
  // by 30 ground at 16 pixels per unit, x -20 is column 0 and x 0 is column 320; z 15 is row 0.
  float PxX(float x) const { return (x + d_.ground.x * 0.5f) * ppu_; }
  float PxY(float z) const { return (d_.ground.y * 0.5f - z) * ppu_; }
  void Rect(engine::Vec2 min, engine::Vec2 max, Rgb c) {
    // The larger z gives the upper row, hence max.y first. The end row and column are left out, so
    // rectangles sharing an edge do not overlap.
    for (int y = static_cast<int>(PxY(max.y)); y < static_cast<int>(PxY(min.y)); ++y)
      for (int x = static_cast<int>(PxX(min.x)); x < static_cast<int>(PxX(max.x)); ++x) Pixel(x, y, c);
  }
  void Disc(engine::Vec2 at, float radius, Rgb c) {
    // Pixels are tested at their centres, which is what the added 0.5 below does.
    const float cx = PxX(at.x), cy = PxY(at.y), r = radius * ppu_;
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
        if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) Pixel(x, y, c);
  }
  void Diamond(engine::Vec2 at, float radius, Rgb c) {
    // The sum of the two axis distances, compared with the radius, gives a square standing on its
    // corner.
    const float cx = PxX(at.x), cy = PxY(at.y), r = radius * ppu_;
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
        if (std::abs(x + 0.5f - cx) + std::abs(y + 0.5f - cy) <= r) Pixel(x, y, c);
  }
  void Number(int n, engine::Vec2 at, Rgb c) {
    const std::string s = std::to_string(n);
    // At 16 pixels per unit the scale is 2, so a digit is 6 by 10 pixels.
    const int scale = std::max(1, ppu_ / 6);
    // Each digit takes four columns, gap included, so half the width is two per digit: "12" at
    // scale 2 starts 8 pixels left of the centre.
    int x0 = static_cast<int>(PxX(at.x)) - static_cast<int>(s.size()) * 2 * scale;
    const int y0 = static_cast<int>(PxY(at.y)) - 5 * scale / 2;
    for (char ch : s) {
      // Only digits have an entry, so n must not be negative. A row value of 6 is binary 110 and
      // lights the left two columns.
      const unsigned char* g = kDigits[ch - '0'];
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g[row] & (4 >> col))
            for (int dy = 0; dy < scale; ++dy)
              for (int dx = 0; dx < scale; ++dx) Pixel(x0 + col * scale + dx, y0 + row * scale + dy, c);
      x0 += 4 * scale;
    }
  }

 private:
  const MapDescription& d_;
  int ppu_;
};

}  // namespace

Picture PlotMap(const MapDescription& d, int ppu) {
  Canvas c(d, ppu);
  c.Rect(-d.ground * 0.5f, d.ground * 0.5f, kGround);
  // A faint grid every 5 units, to read distances off the picture.
  for (float x = -d.ground.x * 0.5f + 5; x < d.ground.x * 0.5f; x += 5)
    c.Rect({x - 0.03f, -d.ground.y * 0.5f}, {x + 0.03f, d.ground.y * 0.5f}, {95, 158, 79});
  for (float z = -d.ground.y * 0.5f + 5; z < d.ground.y * 0.5f; z += 5)
    c.Rect({-d.ground.x * 0.5f, z - 0.03f}, {d.ground.x * 0.5f, z + 0.03f}, {95, 158, 79});
  for (const River& r : d.rivers) c.Rect(r.at - r.size * 0.5f, r.at + r.size * 0.5f, kWater);
  for (const Rock& r : d.rocks) {
    const Footprint f = Around(r.at, kRockHalf);
    c.Rect(f.min, f.max, kOutline);
    c.Rect(f.min + engine::Vec2(0.08f), f.max - engine::Vec2(0.08f), kRock);
  }
  for (const Tree& t : GrowTrees(d)) {
    c.Disc(t.at, kTreeHalf.x, kTree);
    c.Disc(t.at, 0.12f, kTrunk);
  }
  for (const Station& s : d.stations) {
    const Footprint f = Around(s.at, kStationHalf);
    c.Rect(f.min, f.max, kOutline);
    c.Rect(f.min + engine::Vec2(0.12f), f.max - engine::Vec2(0.12f), ColourOf(s.colour));
    // A white bolt-like cross tells a station from a house without its colour.
    c.Rect({s.at.x - 0.1f, s.at.y - 0.55f}, {s.at.x + 0.1f, s.at.y + 0.55f}, kWhite);
    c.Rect({s.at.x - 0.55f, s.at.y - 0.1f}, {s.at.x + 0.55f, s.at.y + 0.1f}, kWhite);
  }
  // A house listed in several orders shows the last of them.
  std::map<std::string, int> orderOf;
  for (std::size_t i = 0; i < d.orders.size(); ++i)
    for (const std::string& h : d.orders[i].houses) orderOf[h] = static_cast<int>(i) + 1;
  for (const House& h : d.houses) {
    // Shapes as well as colours: yellow houses are squares, blue diamonds, red discs.
    if (h.colour == Colour::Yellow) {
      const Footprint f = Around(h.at, kHouseHalf);
      c.Rect(f.min, f.max, kOutline);
      c.Rect(f.min + engine::Vec2(0.1f), f.max - engine::Vec2(0.1f), ColourOf(h.colour));
    } else if (h.colour == Colour::Blue) {
      c.Diamond(h.at, 0.95f, kOutline);
      c.Diamond(h.at, 0.82f, ColourOf(h.colour));
    } else {
      c.Disc(h.at, 0.8f, kOutline);
      c.Disc(h.at, 0.68f, ColourOf(h.colour));
    }
    if (orderOf.count(h.name)) c.Number(orderOf[h.name], h.at, kOutline);
  }
  return c.pic;
}

bool WritePng(const Picture& p, const std::string& path) {
  // Rows are packed without padding, so the stride is three bytes per pixel times the width.
  return stbi_write_png(path.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3) != 0;
}

}  // namespace author
