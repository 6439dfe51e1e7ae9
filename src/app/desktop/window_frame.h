#pragma once
// What every mode of the desktop game does around the world: the window, its painter, and keeping the
// world's screen the size of the window's drawable.
#include "app/desktop/frame_painter.h"
#include "app/desktop/game_session.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/pointer_feed.h"

namespace desktop {

class DesktopAudio;

struct WindowFrame {
  GlWindow& window;
  FramePainter& painter;
  GameSession& session;
  int pixelWidth = 0;
  int pixelHeight = 0;
  /// The pixel ratio the world is told; 0: the window's own.
  float pixelRatio = 0.0f;
  /// The sound, in play only; null in a script run. Not owned.
  DesktopAudio* audio = nullptr;

  /// Reads the drawable size; when it changed, tells the world (and the pointer feed, if given).
  void SyncSize(PointerFeed* feed);
  /// Draws the world as it stands after its last step.
  void Paint() { painter.Paint(session.world(), pixelWidth, pixelHeight); }
};

}  // namespace desktop
