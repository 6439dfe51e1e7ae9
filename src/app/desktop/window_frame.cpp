/*
 * Keeps the host and the pointer feed in step with the window's size, and exchanges the GL context
 * under a running game.
 */
#include "app/desktop/window_frame.h"

namespace desktop {

void WindowFrame::SyncSize(PointerFeed* feed) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  window.PixelSize(pw, ph);
  window.WindowSize(ww, wh);
  if (pw <= 0 || ph <= 0) return;  // minimised
  if (feed) feed->SetWindowSize(ww, wh, pw, ph);
  pixelWidth = pw;
  pixelHeight = ph;
  game.SetScreen({pw, ph, pixelRatio > 0.0f ? pixelRatio : window.pixelRatio()});
}

bool WindowFrame::ReplaceContext(std::string* error) {
  // Must come first: GL objects can only be freed while their own context still exists.
  renderer.DestroyDeviceObjects();
  if (!window.ReplaceContext(error)) {
    // Without a context the host stops taking steps until drawing is restored.
    game.DrawingLost();
    return false;
  }
  return game.DrawingRestored(error);
}

}  // namespace desktop
