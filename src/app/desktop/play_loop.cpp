#include "app/desktop/play_loop.h"

#include <SDL.h>

#include "app/desktop/pointer_feed.h"

namespace desktop {
namespace {

bool IsQuit(const SDL_Event& e) {
  if (e.type == SDL_QUIT) return true;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
  return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE;
}

bool IsAway(const SDL_Event& e) {
  return e.type == SDL_WINDOWEVENT &&
         (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN);
}

bool IsBack(const SDL_Event& e) {
  return e.type == SDL_WINDOWEVENT &&
         (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED);
}

}  // namespace

int PlayLoop(WindowFrame& frame, std::optional<long> frameLimit) {
  host::GameHost& game = frame.game;
  PointerFeed feed(game.pointers());
  frame.SyncSize(&feed);
  if (frameLimit && *frameLimit <= 0) return 0;

  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  // With vsync the swap waits for the display. Where it does not (some drivers, a virtual display) the
  // loop would spin: it then waits out the rest of the display's frame itself.
  const double displayFrame = 1.0 / static_cast<double>(frame.window.refreshRate());
  Uint64 last = SDL_GetPerformanceCounter();
  bool quit = false;
  long stepped = 0;
  auto handle = [&](const SDL_Event& e) {
    if (IsQuit(e)) quit = true;
    if (IsAway(e)) game.SetAway(true);
    if (IsBack(e) && game.away()) {
      // Coming back runs no burst of steps for the time away; sounds go on where they stopped.
      game.SetAway(false);
      last = SDL_GetPerformanceCounter();
    }
    feed.Handle(e);
  };
  while (!quit) {
    SDL_Event e;
    // While minimised nothing is drawn: sleep until something happens.
    if (game.away() && SDL_WaitEvent(&e)) handle(e);
    while (SDL_PollEvent(&e)) handle(e);
    if (quit) break;
    if (game.away()) continue;

    frame.SyncSize(&feed);
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) * tick;
    last = now;
    for (int n = game.TakeDueSteps(elapsed); n > 0; --n) {
      game.Step();
      if (frameLimit && ++stepped >= *frameLimit) return 0;
    }
    frame.Paint();
    frame.window.SwapBuffers();

    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * tick;
    if (spent + 0.001 < displayFrame) SDL_Delay(static_cast<Uint32>((displayFrame - spent) * 1000.0));
  }
  return 0;
}

}  // namespace desktop
