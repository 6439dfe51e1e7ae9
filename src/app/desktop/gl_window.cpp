#include "app/desktop/gl_window.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// A phone's shape: nine by sixteen, about 85% of the display's usable height.
void FitPortrait(int& width, int& height) {
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  height = std::max(480, static_cast<int>(usable.h * 0.85));
  width = height * 9 / 16;
}

}  // namespace

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool GlWindow::Open(const WindowRequest& request, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return false;
  };
  // One finger must feed one pointer: no touches made up from the mouse. (Mouse events SDL makes up
  // from touches carry SDL_TOUCH_MOUSEID and are dropped by the pointer feed.)
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A click that gives the window the focus is a click in the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start SDL's video");
  sdlStarted_ = true;

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  int width = request.pixelWidth, height = request.pixelHeight;
  if (width <= 0 || height <= 0) FitPortrait(width, height);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (request.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ =
      SDL_CreateWindow(request.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) return fail("cannot open the window");
  if (!MakeContext(error)) return false;

  // On a high-DPI screen the window is measured in units larger than a pixel: ask again for the
  // drawable size wanted.
  int pw = 0, ph = 0;
  PixelSize(pw, ph);
  if (request.pixelWidth > 0 && (pw != request.pixelWidth || ph != request.pixelHeight) && pw > 0) {
    float ratio = pixelRatio();
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(request.pixelWidth / ratio)),
                      static_cast<int>(std::lround(request.pixelHeight / ratio)));
  }
  return true;
}

bool GlWindow::MakeContext(std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return false;
  };
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail("cannot create an OpenGL ES 3 context");
  if (SDL_GL_MakeCurrent(window_, context_) != 0) return fail("cannot make the GL context current");
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

bool GlWindow::ReplaceContext(std::string* error) {
  if (context_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  return MakeContext(error);
}

void GlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void GlWindow::PixelSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

float GlWindow::pixelRatio() const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  WindowSize(ww, wh);
  PixelSize(pw, ph);
  if (ww <= 0 || pw <= 0) return 1.0f;
  return static_cast<float>(pw) / static_cast<float>(ww);
}

int GlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void GlWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void* GlWindow::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace desktop
