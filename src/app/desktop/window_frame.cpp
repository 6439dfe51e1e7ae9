/*
 * Keeps the frame's and the world's screen size equal to the window's drawable.
 */
#include "app/desktop/window_frame.h"

namespace desktop {

void WindowFrame::SyncSize(PointerFeed* feed) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  window.PixelSize(pw, ph);
  window.WindowSize(ww, wh);
  if (pw <= 0 || ph <= 0) return;  // minimised
  if (feed) feed->SetWindowSize(ww, wh, pw, ph);
  engine::World& world = session.world();
  // The world's own size is compared too, so a world that differs is told again.
  if (pw == pixelWidth && ph == pixelHeight && world.screenWidth() == pw && world.screenHeight() == ph)
    return;
  pixelWidth = pw;
  pixelHeight = ph;
  world.SetScreenSize(pw, ph, pixelRatio > 0.0f ? pixelRatio : window.pixelRatio());
}

}  // namespace desktop
