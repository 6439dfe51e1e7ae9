/*
 * Plays a script in the window through a ScriptRunner, with a hook after every frame that polls
 * events, replaces the GL context when asked, paints, takes screenshots and swaps. Extra frames
 * follow through the same hook, then timed frames, for which the hook is removed and the host is
 * driven directly. Closing the window throws WindowClosed out of whichever stage is running. The
 * state dump and the trace flush come after the try block, so they also happen after a failed
 * check or a closed window.
 */
#include "app/desktop/script_play.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "app/desktop/frame_timing.h"
#include "app/desktop/png_file.h"
#include "app/sim/exit_codes.h"
#include "app/sim/script_runner.h"
#include "app/sim/state_dump.h"

namespace desktop {
namespace {

// Not derived from std::exception, so RunDesktop's handlers would not catch it: pump may only run
// inside the try block below.
struct WindowClosed {};

// Returns the seconds since `mark` and moves `mark` to now, so successive calls measure adjoining
// spans: calls 2 ms and 5 ms after the start give 0.002 and 0.003.
double SecondsSince(std::chrono::steady_clock::time_point& mark) {
  auto now = std::chrono::steady_clock::now();
  double s = std::chrono::duration<double>(now - mark).count();
  mark = now;
  return s;
}

}  // namespace

int PlayScript(WindowFrame& frame, const DesktopOptions& o, const sim::Script& script,
               sim::TraceWriter& trace, std::ostream& out, std::ostream& err) {
  engine::World& world = frame.game.world();
  render::GlRenderer& gl = frame.renderer.gl();
  // Fills in pixelWidth and pixelHeight, which start at 0 and which the screenshots and the timing
  // report rely on. There is no pointer feed in a script run.
  frame.SyncSize(nullptr);
  int code = sim::kExitOk;
  std::vector<unsigned char> pixels;

  // A script run takes no input from the window: only closing it or Escape stops the run.
  auto pump = [] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
        throw WindowClosed{};
    }
  };
  sim::ScriptRunner runner(frame.game, trace);
  runner.SetAfterFrame([&] {
    pump();
    const long now = world.time().frameCount;
    // Done before Paint, so that this frame's screenshot shows what the new context draws.
    if (std::find(o.newContextFrames.begin(), o.newContextFrames.end(), now) != o.newContextFrames.end()) {
      std::string error;
      if (!frame.ReplaceContext(&error)) {
        err << "wirefield: no new GL context after frame " << now << ": " << error << "\n";
        // The script goes on after this; the failure shows in the exit code.
        code = sim::kExitCheckFailed;
      } else {
        err << "new GL context after frame " << now << "\n";
      }
    }
    frame.Paint();
    for (const ScreenshotRequest& shot : o.screenshots) {
      if (shot.frame != world.time().frameCount) continue;
      // Pixels are read between painting and swapping, because the back buffer's contents are
      // undefined after a swap.
      if (!gl.ReadPixels(frame.pixelWidth, frame.pixelHeight, pixels) ||
          !WritePng(shot.file, frame.pixelWidth, frame.pixelHeight, pixels)) {
        err << "wirefield: cannot write the screenshot '" << shot.file.string() << "'\n";
        code = sim::kExitUsage;
      } else {
        err << "screenshot: " << shot.file.string() << "\n";
      }
    }
    frame.window.SwapBuffers();
  });

  try {
    // A failed script step skips the extra frames, and the changed code skips the timed ones too.
    if (auto failure = runner.Run(script)) {
      err << (o.scriptFile ? o.scriptFile->string() : std::string("script")) << ":" << failure->line << ": "
          << failure->message << "\n";
      code = sim::kExitCheckFailed;
    } else {
      runner.RunFrames(o.frames.value_or(0));
    }
    if (code == sim::kExitOk && o.benchFrames && *o.benchFrames > 0) {
      // The loop below polls, draws and swaps by itself, so that each part can be measured apart.
      runner.SetAfterFrame(nullptr);
      FrameTiming timing;
      for (long i = 0; i < *o.benchFrames; ++i) {
        pump();
        // The mark is set after polling, so event handling is not counted in the step.
        auto mark = std::chrono::steady_clock::now();
        std::array<double, FrameTiming::kPartCount> parts{};
        frame.game.Step();
        parts[FrameTiming::kStep] = SecondsSince(mark);
        frame.game.BuildFrame();
        parts[FrameTiming::kDrawList] = SecondsSince(mark);
        frame.game.SubmitFrame();
        parts[FrameTiming::kSubmit] = SecondsSince(mark);
        gl.Finish();
        parts[FrameTiming::kFinish] = SecondsSince(mark);
        // Swapping comes after the last measurement, so waiting for the display does not inflate
        // any part.
        frame.window.SwapBuffers();
        timing.Add(parts);
      }
      timing.Report(out, frame.pixelWidth, frame.pixelHeight);
      out << "\nGL draw calls in the last frame: " << gl.lastFrame().drawCalls << "\n";
    }
  } catch (const WindowClosed&) {
    err << "wirefield: the window was closed at frame " << world.time().frameCount << "\n";
    code = sim::kExitCheckFailed;
  }
  for (const ScreenshotRequest& shot : o.screenshots) {
    // A run that ends after frame 100 never reaches a screenshot asked for at frame 120; that is
    // reported and fails the run, but an earlier error keeps its own code.
    if (shot.frame > world.time().frameCount) {
      err << "wirefield: no screenshot '" << shot.file.string() << "': the run ended after frame "
          << world.time().frameCount << ", before frame " << shot.frame << "\n";
      if (code == sim::kExitOk) code = sim::kExitCheckFailed;
    }
  }
  if (o.stateFile) {
    std::ofstream state(*o.stateFile, std::ios::binary | std::ios::trunc);
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw here.
    state << sim::DumpState(world, sim::DumpOptions{})
                 .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
          << "\n";
    // A file that could not be opened is caught here too, since its stream is already in a failed
    // state.
    if (!state) {
      err << "wirefield: cannot write the state file '" << o.stateFile->string() << "'\n";
      if (code == sim::kExitOk) code = sim::kExitUsage;
    }
  }
  trace.Flush();
  return code;
}

}  // namespace desktop
