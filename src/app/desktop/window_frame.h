#pragma once
// What every mode of the desktop game does around the host: the window, keeping the world's screen the
// size of the window's drawable, and drawing on the window's GL context (a new one when asked).
#include <string>

#include "app/desktop/gl_window.h"
#include "app/desktop/pointer_feed.h"
#include "app/host/game_host.h"
#include "app/host/gl_frame_renderer.h"

namespace desktop {

struct WindowFrame {
  GlWindow& window;
  host::GameHost& game;
  /// The host's renderer (owned by the host).
  host::GlFrameRenderer& renderer;
  int pixelWidth = 0;
  int pixelHeight = 0;
  /// The pixel ratio the world is told; 0: the window's own.
  float pixelRatio = 0.0f;

  /// Reads the drawable size; when it changed, tells the host (and the pointer feed, if given).
  void SyncSize(PointerFeed* feed);
  /// Draws the world as it stands after its last step.
  void Paint() { game.Draw(); }
  /// Frees the renderer's objects, replaces the window's GL context with a new one and draws the same
  /// frame on it. False with the reason.
  bool ReplaceContext(std::string* error);
};

}  // namespace desktop
