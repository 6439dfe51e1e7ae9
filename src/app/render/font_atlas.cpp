/*
 * Bakes each requested text size of one TrueType font into a shared atlas and turns UTF-8 lines
 * into widths or textured quads. Load keeps the font bytes and calls Reset, which paints the fixed
 * shapes and starts an empty packer. Measuring and layout go through SizeOf, which bakes a size on
 * first use and may empty the atlas to make room. Both steps raise the dirty flag, on which
 * GlRenderer uploads the pixels before it draws sprites.
 */
#include "app/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace render {

namespace {
// Printable ASCII and Latin-1: every text of the game, and names a player may type one day.
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;
// Signs the game's texts may use: the shapes of the three pole colours, the pointing hand, the bolt,
// a cross and a tick, arrows, the turning arrow of the restart button, the settings gear and the
// stars of a map's score, earned and not.
constexpr int kSymbols[] = {0x25A0, 0x25B2, 0x25CF, 0x261D, 0x26A1, 0x2716, 0x2713, 0x2190,
                            0x2191, 0x2192, 0x2193, 0x21BB, 0x2699, 0x2605, 0x2606};
constexpr int kSymbolCount = static_cast<int>(sizeof kSymbols / sizeof kSymbols[0]);
// whiteU, whiteV and DotUv in the header spell out these sizes as plain numbers (their 5 is this 4
// plus a one-pixel gap), so they change together.
constexpr int kWhiteBlock = 4;
constexpr int kDot = 32;
constexpr int kMinSize = 6;
constexpr int kMaxSize = 200;
}  // namespace

// info points into file_ and pack into pixels_, so neither vector may be reallocated while they
// are in use; packing tells whether pack holds memory that stbtt_PackEnd must free.
struct FontAtlas::Impl {
  stbtt_fontinfo info{};
  stbtt_pack_context pack{};
  bool packing = false;
};

struct FontAtlas::Size {
  std::vector<stbtt_packedchar> chars = std::vector<stbtt_packedchar>(kCharCount + kSymbolCount);
  float ascent = 0, descent = 0;
};

FontAtlas::FontAtlas()
    : pixels_(static_cast<std::size_t>(kSize) * kSize, 0), impl_(std::make_unique<Impl>()) {}

FontAtlas::~FontAtlas() {
  if (impl_->packing) stbtt_PackEnd(&impl_->pack);
}

bool FontAtlas::Load(const std::filesystem::path& ttf, std::string* error) {
  std::ifstream in(ttf, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the font " + ttf.string();
    return false;
  }
  file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (file_.empty() ||
      !stbtt_InitFont(&impl_->info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0))) {
    if (error) *error = "not a TrueType font: " + ttf.string();
    return false;
  }
  Reset();
  return true;
}

// The dot covers rows 2016 to 2047 and columns 2011 to 2042, the white block columns 2044 to 2047
// of the last four rows. The packer gets rows 0 to 2014, so glyphs cannot overwrite either. The
// entries of sizes_ point at erased pixels and must go too, which ends the life of each Size
// reference handed out before.
void FontAtlas::Reset() {
  if (impl_->packing) stbtt_PackEnd(&impl_->pack);
  std::fill(pixels_.begin(), pixels_.end(), 0);
  for (int y = kSize - kWhiteBlock; y < kSize; ++y)
    for (int x = kSize - kWhiteBlock; x < kSize; ++x) pixels_[static_cast<std::size_t>(y) * kSize + x] = 255;
  // A soft round dot beside it, for sparkles.
  for (int y = 0; y < kDot; ++y)
    for (int x = 0; x < kDot; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / kDot * 2.0f - 1.0f,
            dy = (static_cast<float>(y) + 0.5f) / kDot * 2.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      pixels_[static_cast<std::size_t>(kSize - kDot + y) * kSize + (kSize - kWhiteBlock - 1 - kDot + x)] =
          static_cast<std::uint8_t>(255.0f * a * a);
    }
  // Glyphs are packed above those rows, one pixel apart so that filtering never bleeds.
  stbtt_PackBegin(&impl_->pack, pixels_.data(), kSize, kSize - kDot - 1, kSize, 1, nullptr);
  impl_->packing = true;
  sizes_.clear();
  dirty_ = true;
}

FontAtlas::Size& FontAtlas::SizeOf(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return *it->second;
  auto size = std::make_unique<Size>();
  if (!file_.empty()) {
    auto bake = [&] {
      stbtt_pack_range ranges[2] = {};
      ranges[0].font_size = static_cast<float>(pixelSize);
      ranges[0].first_unicode_codepoint_in_range = kFirstChar;
      ranges[0].num_chars = kCharCount;
      ranges[0].chardata_for_range = size->chars.data();
      ranges[1].font_size = static_cast<float>(pixelSize);
      ranges[1].array_of_unicode_codepoints = const_cast<int*>(kSymbols);
      ranges[1].num_chars = kSymbolCount;
      ranges[1].chardata_for_range = size->chars.data() + kCharCount;
      return stbtt_PackFontRanges(&impl_->pack, file_.data(), 0, ranges, 2) != 0;
    };
    // size is not in sizes_ yet, so the Reset below, which empties that map, leaves it alive for
    // the second bake.
    if (!bake()) {
      // The atlas is full: start again with only this size, the others bake again when next used.
      Reset();
      bake();
    }
    float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    size->ascent = static_cast<float>(ascent) * scale;
    size->descent = static_cast<float>(descent) * scale;
    dirty_ = true;
  }
  return *sizes_.emplace(pixelSize, std::move(size)).first->second;
}

// Needs i < s.size() and moves i on by at least one byte, so loops over a text end. The lead byte
// gives the count of following bytes and each adds six bits: E2 96 A0 has two, starts from 2, then
// becomes 0x96 and 0x25A0.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
    ++i;
    return 0xFFFD;
  }
  std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = byte(i + static_cast<std::size_t>(k));
    if ((n >> 6) != 2) {
      // Stops at the byte that does not continue the sequence, so that it is read as a start
      // itself: C3 41 gives U+FFFD, then 'A'.
      i += static_cast<std::size_t>(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

namespace {
// Index into Size::chars, where the symbols follow the 224 characters: U+00E9 gives 233 - 32 =
// 201, the second symbol 224 + 1 = 225, and anything else, U+FFFD included, the question mark at
// 31.
int CharIndex(std::uint32_t cp) {
  if (cp >= static_cast<std::uint32_t>(kFirstChar) &&
      cp < static_cast<std::uint32_t>(kFirstChar + kCharCount))
    return static_cast<int>(cp) - kFirstChar;
  for (int k = 0; k < kSymbolCount; ++k)
    if (cp == static_cast<std::uint32_t>(kSymbols[k])) return kCharCount + k;
  return '?' - kFirstChar;
}
}  // namespace

float FontAtlas::Measure(std::string_view text, int pixelSize) {
  Size& size = SizeOf(pixelSize);
  float width = 0;
  for (std::size_t i = 0; i < text.size();) width += size.chars[CharIndex(NextCodePoint(text, i))].xadvance;
  return width;
}

float FontAtlas::Ascent(int pixelSize) { return SizeOf(pixelSize).ascent; }
float FontAtlas::Descent(int pixelSize) { return SizeOf(pixelSize).descent; }

void FontAtlas::Layout(std::string_view text, int pixelSize, float x, float y, std::vector<GlyphQuad>& out) {
  Size& size = SizeOf(pixelSize);
  float penX = x, penY = 0;
  for (std::size_t i = 0; i < text.size();) {
    stbtt_aligned_quad q;
    // The last argument rounds the quad to whole pixels but not the pen, so the line ends at x
    // plus what Measure returns.
    stbtt_GetPackedQuad(size.chars.data(), kSize, kSize, CharIndex(NextCodePoint(text, i)), &penX, &penY, &q,
                        1);
    // Blanks such as a space have moved the pen already and need no quad.
    if (q.x1 <= q.x0) continue;
    // stb lays out with Y down from the baseline; the screen has Y up.
    out.push_back({q.x0, y - q.y1, q.x1, y - q.y0, q.s0, q.t1, q.s1, q.t0});
  }
}

}  // namespace render
