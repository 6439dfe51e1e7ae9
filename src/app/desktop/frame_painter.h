#pragma once
// Draws the world into the window's GL context: the engine's draw list, submitted by the GL renderer.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace desktop {

class FramePainter {
 public:
  FramePainter();
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  /// Needs the window's GL context current; false with the reason.
  bool Init(const std::filesystem::path& contentDir, std::string* error);

  /// Both parts of a frame; the benchmark times them apart.
  void Build(engine::World& world);
  void Submit(int pixelWidth, int pixelHeight);
  void Paint(engine::World& world, int pixelWidth, int pixelHeight) {
    Build(world);
    Submit(pixelWidth, pixelHeight);
  }
  /// Waits until GL has drawn everything submitted.
  void Finish();
  /// The frame just drawn, RGBA8, top row first.
  bool ReadPixels(int pixelWidth, int pixelHeight, std::vector<unsigned char>& rgba);
  /// GL draw calls of the last Submit.
  int lastDrawCalls() const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace desktop
