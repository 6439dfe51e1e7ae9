#pragma once
// What the desktop tests share: the built game run under a virtual display, its PNG screenshots read
// back, and the same script replayed in-process to know where things stand and what colour they are.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "engine/render/draw_list.h"

namespace desktop_test {

/// Why the virtual-display tests cannot run here, or none when xvfb-run is installed.
std::optional<std::string> MissingDisplayTools(bool needXdotool);

/// Runs a shell command line under xvfb-run with a virtual screen "WxHxDEPTH"; returns its exit code and
/// puts what it printed into `output`.
int RunUnderXvfb(const std::string& screen, const std::string& command, std::string* output);

/// A path quoted for the shell.
std::string Quoted(const std::string& text);

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  /// The pixel at (x, y) in the game's screen pixels (origin bottom-left, Y up).
  Rgb At(int x, int y) const;
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};
std::optional<Image> LoadPng(const std::filesystem::path& file);

/// How a drawn colour relates to what was asked for: the same hue and saturation within `tolerance`
/// (each of r, g, b as a share of their sum), brightness anywhere from shade to full light.
bool SameHue(Rgb drawn, engine::Vec4 wanted, float tolerance);
/// Pixels of the square of half size `radius` around (x, y) for which `match` holds.
template <class F>
int CountAround(const Image& image, engine::Vec2 at, int radius, F match) {
  int n = 0;
  for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
    for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
      if (image.Contains(x, y) && match(image.At(x, y))) ++n;
  return n;
}

/// The script played in-process on the shipped content at 720x1280, as the desktop game plays it with
/// --script, so its camera, objects and draw list are those of the picture taken at the end.
class Replay {
 public:
  explicit Replay(const std::string& script);
  ~Replay();
  engine::World& world() { return game_->world(); }
  const engine::DrawList& drawList() const { return list_; }
  /// Where a world point is on the screen, in pixels.
  engine::Vec2 Project(engine::Vec3 point);
  /// The world position of the object at a path; fails the test when there is none.
  engine::Vec3 PositionOf(const std::string& path);
  /// The mesh of the draw list standing nearest a world position (its world matrix's translation), no
  /// further than `within` world units.
  const engine::MeshItem* MeshAt(engine::Vec3 position, float within = 1e-3f) const;

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<host::GameHost> game_;
  engine::DrawList list_;
};

/// Plays `script` with the built desktop game at 720x1280 under a 1280x720 virtual display, writing a
/// screenshot after `frame` to `png`; returns the exit code, with the output in `output`. `extraArgs`
/// go on the game's command line as they are.
int ScreenshotOfScript(const std::string& script, long frame, const std::filesystem::path& folder,
                       const std::filesystem::path& png, std::string* output,
                       const std::string& extraArgs = "");

}  // namespace desktop_test
