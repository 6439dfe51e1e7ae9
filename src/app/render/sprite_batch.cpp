/*
 * Turns lines, particles, backgrounds and UI items into plain triangles, six vertices to a quad,
 * appended to one vertex list. The Add methods work out places in world, clip or pixel space; flat
 * rectangles go through Rect2D, which lifts them into a frame, and then Quad, while colour fades
 * build their vertices directly. Untextured shapes sample the font atlas's white spot, so one
 * shader serves them and the text. The Add methods only append, so triangles keep the order of the
 * calls, and the caller has to clear the list before starting another batch.
 */
#include "app/render/sprite_batch.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Vec3;
using engine::Vec4;

namespace {
// Clamps before converting, because a float outside the byte's range has no defined conversion;
// the added half rounds to nearest, so 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A small deterministic hash to scatter sparkles.
float Hash(std::uint32_t n) {
  // Unsigned arithmetic wraps by definition, so a key gives the same value on each platform. The
  // mask drops the top bit and the result lies from 0 to 1, both included.
  n = (n << 13U) ^ n;
  n = n * (n * n * 15731U + 789221U) + 1376312589U;
  return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}
}  // namespace

void SpriteBatch::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0, float v0, float u1, float v1, Vec4 color) {
  std::uint8_t r = Byte(color.x), g = Byte(color.y), bl = Byte(color.z), al = Byte(color.w);
  SpriteVertex va{a.x, a.y, a.z, u0, v0, r, g, bl, al};
  SpriteVertex vb{b.x, b.y, b.z, u1, v0, r, g, bl, al};
  SpriteVertex vc{c.x, c.y, c.z, u1, v1, r, g, bl, al};
  SpriteVertex vd{d.x, d.y, d.z, u0, v1, r, g, bl, al};
  // The triangles a-b-c and a-c-d share the diagonal a-c, so the corners must be given in order
  // round the outline; crossing them would fold the quad.
  vertices_.insert(vertices_.end(), {va, vb, vc, va, vc, vd});
}

void SpriteBatch::Rect2D(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, Vec4 color) {
  auto at = [&](float x, float y) { return f.origin + f.right * x + f.up * y; };
  Quad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), u0, v0, u1, v1, color);
}

void SpriteBatch::AddGroundSurround(Vec3 centre, float inner, float outer, Vec4 nearColor, Vec4 farColor) {
  float u = font_.whiteU(), v = font_.whiteV();
  auto vertex = [&](float x, float z, Vec4 c) {
    return SpriteVertex{centre.x + x, centre.y,  centre.z + z, u,        v,
                        Byte(c.x),    Byte(c.y), Byte(c.z),    Byte(c.w)};
  };
  Quad(centre + Vec3(-inner, 0, -inner), centre + Vec3(inner, 0, -inner), centre + Vec3(inner, 0, inner),
       centre + Vec3(-inner, 0, inner), u, v, u, v, nearColor);
  // Four bands around the square, each from its inner edge (near colour) to its outer edge (far colour).
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // The modulo closes the ring: the last band runs from corner 3 back to corner 0. Quad takes a
  // single colour, so the bands are built from vertices that carry their own and the fade comes
  // from interpolation.
  for (int i = 0; i < 4; ++i) {
    const float* a = corners[i];
    const float* b = corners[(i + 1) % 4];
    SpriteVertex ia = vertex(a[0] * inner, a[1] * inner, nearColor);
    SpriteVertex ib = vertex(b[0] * inner, b[1] * inner, nearColor);
    SpriteVertex ob = vertex(b[0] * outer, b[1] * outer, farColor);
    SpriteVertex oa = vertex(a[0] * outer, a[1] * outer, farColor);
    vertices_.insert(vertices_.end(), {ia, ib, ob, ia, ob, oa});
  }
}

void SpriteBatch::AddScreenGradient(Vec4 bottom, Vec4 top, float from) {
  float u = font_.whiteU(), v = font_.whiteV();
  auto vertex = [&](float x, float y, Vec4 c) {
    return SpriteVertex{x, y, 0.0f, u, v, Byte(c.x), Byte(c.y), Byte(c.z), Byte(c.w)};
  };
  from = std::clamp(from, -1.0f, 1.0f);
  // At -1 the flat part has no height and is left out, at 1 the fading part is; 0 gives a flat
  // lower half and a fade over the upper half.
  if (from > -1.0f) {
    SpriteVertex a = vertex(-1, -1, bottom), b = vertex(1, -1, bottom), c = vertex(1, from, bottom),
                 d = vertex(-1, from, bottom);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
  if (from >= 1.0f) return;
  SpriteVertex a = vertex(-1, from, bottom), b = vertex(1, from, bottom), c = vertex(1, 1, top),
               d = vertex(-1, 1, top);
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void SpriteBatch::AddLines(const std::vector<engine::LineItem>& lines, Vec3 cameraPosition) {
  float u = font_.whiteU(), v = font_.whiteV();
  for (const auto& line : lines) {
    Vec3 along = line.to - line.from;
    Vec3 mid = (line.from + line.to) * 0.5f;
    // The cross product is perpendicular to both the line and the view towards its middle, which
    // turns the band's flat side to the camera. It vanishes for a line without length or one
    // pointing straight at the camera; those are skipped, as there is no direction to normalise.
    Vec3 side = glm::cross(along, cameraPosition - mid);
    float len = glm::length(side);
    if (len < 1e-6f) continue;
    side /= len;
    Vec3 s0 = side * (line.fromWidth * 0.5f), s1 = side * (line.toWidth * 0.5f);
    Quad(line.from - s0, line.from + s0, line.to + s1, line.to - s1, u, v, u, v, line.color);
  }
}

void SpriteBatch::AddParticles(const std::vector<engine::ParticleItem>& particles,
                               const engine::DrawList& list) {
  float u0, v0, u1, v1;
  font_.DotUv(u0, v0, u1, v1);
  Frame f;
  f.right = list.cameraRight;
  f.up = list.cameraUp;
  constexpr int kDots = 14;
  constexpr float kLife = 1.2f;
  for (const auto& p : particles) {
    for (int i = 0; i < kDots; ++i) {
      // The key depends on the seed and the dot's number but not on time, so a dot keeps its
      // angle, reach and tint from frame to frame; the offsets 1 to 3 below draw further values
      // from the same key.
      std::uint32_t key = p.seed + static_cast<std::uint32_t>(i) * 7919U;
      // Each dot loops on its own phase: it rises from the centre, drifts out and fades.
      float phase = std::fmod(p.time / kLife + Hash(key), 1.0f);
      float angle = 6.2831853f * Hash(key + 1);
      float reach = 0.4f + 0.6f * Hash(key + 2);
      Vec3 offset(std::cos(angle) * reach * phase, 0.9f * phase - 0.3f, std::sin(angle) * reach * phase);
      float size = 0.28f * (1.0f - phase) + 0.06f;
      // Opacity climbs from 0 to 1 over the first 15% of the loop and falls back to 0 at its end,
      // for example 0.5 at phase 0.575. Being 0 at both ends hides the jump back to the start.
      float fade = phase < 0.15f ? phase / 0.15f : 1.0f - (phase - 0.15f) / 0.85f;
      f.origin = p.position + offset;
      Vec4 gold(1.0f, 0.85f + 0.15f * Hash(key + 3), 0.3f, fade);
      Rect2D(f, -size, -size, size, size, u0, v0, u1, v1, gold);
    }
  }
}

void SpriteBatch::AddUiItem(const engine::DrawList& list, const engine::UiItem& item, const Frame& frame,
                            float pixelsPerUnit) {
  const engine::Rect& r = item.rect;
  if (item.kind == engine::UiKind::kImage) {
    if (item.color.w <= 0.0f) return;
    // The fill cuts the image from the right: a rectangle from 0 to 200 with fill 0.25 is drawn up
    // to 50.
    float x1 = r.min.x + (r.max.x - r.min.x) * std::clamp(item.fill, 0.0f, 1.0f);
    if (x1 <= r.min.x) return;
    Rect2D(frame, r.min.x, r.min.y, x1, r.max.y, font_.whiteU(), font_.whiteV(), font_.whiteU(),
           font_.whiteV(), item.color);
    return;
  }
  // Text: baked at the size it covers on the screen, laid out in pixels, then scaled into the frame.
  int px = std::max(1, static_cast<int>(std::lround(item.fontSize * pixelsPerUnit)));
  // Divides by the rounded pixel size, not by pixelsPerUnit, so the text keeps its exact height in
  // units: 0.5 units at 100 pixels per unit is baked at 50 pixels, and each pixel is then 0.01
  // units.
  float toUnits = item.fontSize / static_cast<float>(px);
  std::string_view text = list.TextOf(item);
  float maxWidth = (r.max.x - r.min.x) / toUnits;
  // Words move to the next line once a line would overflow its rectangle; a newline always breaks.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The test includes the end of the text, so empty text or a trailing newline still yields an
  // empty line. There is thus at least one line, which the size minus one below relies on.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view para =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::size_t lineStart = 0, lastBreak = std::string_view::npos;
    // Runs one past the end so that the last word is measured too. When the words up to here are
    // too wide, the line is cut at the previous space and that space is dropped: with room for
    // five equal letters, "aa bb cc" becomes "aa bb" and "cc". A single word wider than the
    // rectangle is not split.
    for (std::size_t i = 0; i <= para.size(); ++i) {
      if (i < para.size() && para[i] != ' ') continue;
      if (lastBreak != std::string_view::npos && maxWidth > 0 &&
          font_.Measure(para.substr(lineStart, i - lineStart), px) > maxWidth) {
        lines.push_back(para.substr(lineStart, lastBreak - lineStart));
        lineStart = lastBreak + 1;
      }
      lastBreak = i;
    }
    lines.push_back(para.substr(lineStart));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  float ascent = font_.Ascent(px), descent = font_.Descent(px);
  float lineHeight = (ascent - descent) * 1.15f;
  float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (ascent - descent);
  float centreY = (r.min.y + r.max.y) * 0.5f / toUnits;
  // Centres the block with y pointing up and descent negative. With ascent 8, descent -2 and two
  // lines, the line height is 11.5 and the block 21.5; around 50 the baselines are 52.75 and
  // 41.25, so the text spans 39.25 to 60.75.
  float firstBaseline = centreY + blockHeight * 0.5f - ascent;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    float width = font_.Measure(lines[l], px);
    float x = r.min.x / toUnits;
    if (item.align == engine::UiAlign::kCenter) x = (r.min.x + r.max.x) * 0.5f / toUnits - width * 0.5f;
    if (item.align == engine::UiAlign::kRight) x = r.max.x / toUnits - width;
    glyphs_.clear();
    // Whole pixels on the screen keep glyph edges sharp.
    float baseline = firstBaseline - lineHeight * static_cast<float>(l);
    if (pixelsPerUnit == 1.0f) {
      x = std::round(x);
      baseline = std::round(baseline);
    }
    font_.Layout(lines[l], px, x, baseline, glyphs_);
    for (const GlyphQuad& g : glyphs_)
      Rect2D(frame, g.x0 * toUnits, g.y0 * toUnits, g.x1 * toUnits, g.y1 * toUnits, g.u0, g.v0, g.u1, g.v1,
             item.color);
  }
}

void SpriteBatch::AddBillboards(const engine::DrawList& list) {
  Frame f;
  f.right = list.cameraRight;
  f.up = list.cameraUp;
  // Pixels covered by one world unit at depth 1; dividing by the depth gives the scale at the
  // anchor. A projection factor of 2 on 1000 pixels gives 1000, so 100 pixels per unit at depth
  // 10.
  float focal = list.projection[1][1] * 0.5f * static_cast<float>(std::max(1, list.viewportHeight));
  for (const auto& item : list.billboards) {
    f.origin = item.anchor;
    // The camera looks along negative z in view space, so the negated z is the distance ahead.
    // Anchors behind the camera or almost on it are skipped before the division.
    float depth = -(list.view * engine::Vec4(item.anchor, 1.0f)).z;
    if (depth <= 0.01f) continue;
    AddUiItem(list, item, f, focal / depth);
  }
}

void SpriteBatch::AddScreenUi(const engine::DrawList& list) {
  Frame f;
  // The default frame has its origin at zero and unit axes, so pixel coordinates pass through
  // unchanged.
  for (const auto& item : list.ui) AddUiItem(list, item, f, 1.0f);
}

}  // namespace render
