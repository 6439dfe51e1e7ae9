#pragma once
// Text from a TrueType font: glyphs baked on demand into one greyscale atlas, at each size in physical
// pixels they are drawn at, so that text is crisp at every pixel ratio.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render {

/// One glyph placed for drawing: screen rectangle (pixels, Y up) and atlas coordinates (0..1).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  static constexpr int kSize = 2048;
  FontAtlas();
  ~FontAtlas();

  /// Reads the font file; false with a reason in `error` when it cannot be read or parsed.
  bool Load(const std::filesystem::path& ttf, std::string* error);

  /// The atlas pixels (kSize x kSize, one byte each); the 4x4 block at the far corner is solid white,
  /// for untextured quads. `dirty()` tells that they changed since the last MarkClean().
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  bool dirty() const { return dirty_; }
  void MarkClean() { dirty_ = false; }
  /// The pixels must be uploaded again (a new texture in a new context).
  void MarkDirty() { dirty_ = true; }
  /// Atlas coordinates of the middle of the white block.
  float whiteU() const { return (kSize - 2.0f) / kSize; }
  float whiteV() const { return (kSize - 2.0f) / kSize; }
  /// Atlas rectangle (u0, v0, u1, v1) of a soft round dot, opaque in the middle.
  void DotUv(float& u0, float& v0, float& u1, float& v1) const {
    u0 = (kSize - 5.0f - 32.0f) / kSize;
    u1 = (kSize - 5.0f) / kSize;
    v0 = (kSize - 32.0f) / kSize;
    v1 = 1.0f;
  }

  /// Width in pixels of one line of `text` at `pixelSize`.
  float Measure(std::string_view text, int pixelSize);
  /// Pixel distance from the baseline to the top of capitals and to the bottom of descenders (< 0).
  float Ascent(int pixelSize);
  float Descent(int pixelSize);
  /// Appends the quads of one line starting at `x` on the baseline `y` (pixels, Y up).
  void Layout(std::string_view text, int pixelSize, float x, float y, std::vector<GlyphQuad>& out);

 private:
  struct Size;
  Size& SizeOf(int pixelSize);
  void Reset();

  std::vector<unsigned char> file_;
  std::vector<std::uint8_t> pixels_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::map<int, std::unique_ptr<Size>> sizes_;
  bool dirty_ = true;
};

/// The code points of UTF-8 text, one at a time; malformed bytes read as U+FFFD.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace render
