#pragma once
// The game's window: SDL2 with an OpenGL ES 3 context, vsync when the driver has it.
#include <SDL.h>

#include <string>

namespace desktop {

struct WindowRequest {
  const char* title = "Wirefield";
  /// Drawable size wanted, in pixels; 0: a portrait window that fits the display.
  int pixelWidth = 0;
  int pixelHeight = 0;
  bool resizable = true;
};

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  /// Starts SDL's video, opens the window and makes its GL ES 3 context current; false with the reason.
  bool Open(const WindowRequest& request, std::string* error);

  /// SDL's window units (what mouse events use) and the drawable's pixels.
  void WindowSize(int& width, int& height) const;
  void PixelSize(int& width, int& height) const;
  /// Drawable pixels per window unit (1 on a plain screen, 2 or more on a high-DPI one).
  float pixelRatio() const;
  /// True when the driver accepted a swap interval, so SwapBuffers waits for the display.
  bool vsync() const { return vsync_; }
  /// The display's refresh rate in Hz, 60 when SDL does not know it.
  int refreshRate() const;

  /// Deletes the GL context and makes a new one current in its place (everything made in the old one
  /// is gone). False with the reason; the window then has no context.
  bool ReplaceContext(std::string* error);

  void SwapBuffers();
  /// GL entry points of the current context (the renderer's loader).
  static void* GetProcAddress(const char* name);

 private:
  bool MakeContext(std::string* error);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlStarted_ = false;
  bool vsync_ = false;
};

}  // namespace desktop
