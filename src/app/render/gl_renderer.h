#pragma once
// Draws a frame's draw list with OpenGL ES 3 (WebGL2 on the web): one code path, one shader body.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace render {

/// SDL_GL_GetProcAddress on the desktop.
using GlProcLoader = void* (*)(const char* name);

struct RendererConfig {
  /// Meshes under content/meshes, the font under content/fonts.
  std::filesystem::path contentDir;
  /// Null on the web build: GL is linked directly.
  GlProcLoader loader = nullptr;
};

/// What the last Draw did.
struct FrameStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int triangles = 0;
  /// Seconds of CPU time Draw took (submission, not the GPU's work).
  double submitSeconds = 0.0;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Loads the entry points and the font, then makes the device objects; needs a current GL ES 3 /
  /// WebGL2 context. False with the reason in `error`.
  bool Init(const RendererConfig& config, std::string* error);

  // The device objects' life: the programs, buffers, vertex array and atlas texture, and each mesh's
  // buffer (made the first time the mesh is drawn). Whoever owns the context keeps it current while
  // they are made or freed; the destructor frees what still exists, so the renderer goes before its
  // context (or is told first that the context is lost).

  /// Makes every device object in the context now current (after Init, again after a lost context or
  /// on a new context). False with the reason.
  bool CreateDeviceObjects(std::string* error);
  /// Frees every device object in the current context; nothing is drawn until they are made again.
  void DestroyDeviceObjects();
  /// The context is gone with every object in it: forgets them without calling GL.
  void ForgetDeviceObjects();
  /// Whether the device objects exist.
  bool ready() const;

  /// Draws the list into the current framebuffer of that size in pixels.
  void Draw(const engine::DrawList& list, int framebufferWidth, int framebufferHeight);
  /// Waits until GL has drawn everything submitted.
  void Finish();
  /// The last frame's pixels, RGBA8, top row first (for PNG screenshots).
  bool ReadPixels(int width, int height, std::vector<unsigned char>& rgba);
  /// Counts of the last Draw (draw calls per frame among them).
  const FrameStats& lastFrame() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
};

}  // namespace render
