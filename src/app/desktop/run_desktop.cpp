/*
 * Sets up one run of the desktop game and maps every way it can end to an exit code. The command
 * line, the script and the trace file are dealt with first, so a mistake there ends the run before
 * a window appears. Then come the window, the renderer on its GL context, the data folder and the
 * host, and control passes to PlayScript or PlayLoop. The order of the local variables matters,
 * since each must outlive the later ones that refer to it.
 */
#include "app/desktop/run_desktop.h"

#include <SDL.h>

#include <fstream>
#include <iostream>

#include "app/desktop/desktop_audio.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/play_loop.h"
#include "app/desktop/script_play.h"
#include "app/desktop/window_frame.h"
#include "app/sim/exit_codes.h"
#include "app/host/data_folder.h"
#include "app/host/game_host.h"
#include "app/host/gl_frame_renderer.h"
#include "app/sim/script_file.h"
#include "app/sim/trace_recorder.h"
#include "engine/data/scene_reader.h"

namespace desktop {
namespace {

constexpr const char* kProgram = "wirefield";

/// Play saves to the player's own folder; a script run to a fresh folder of its own, so that it never
/// overwrites the player's progress.
std::optional<std::filesystem::path> DataDir(const DesktopOptions& o, bool scripted) {
  // A folder named by the user wins in both modes.
  if (o.dataDir) return o.dataDir;
  if (scripted) return host::MakeFreshDataDir(kProgram);
  char* pref = SDL_GetPrefPath("Wirefield", "Wirefield");
  if (!pref) return std::nullopt;
  std::filesystem::path dir(pref);
  // SDL allocated the string, so SDL has to free it; the path above already holds a copy.
  SDL_free(pref);
  return dir;
}

}  // namespace

int RunDesktop(int argc, const char* const* argv) {
  std::ostream& out = std::cout;
  std::ostream& err = std::cerr;
  ParsedDesktopOptions parsed = ParseDesktopOptions(argc, argv, out, err);
  if (!parsed.options) return parsed.exitCode;
  const DesktopOptions& o = *parsed.options;
  // A timed run counts as scripted even without a script file; the script then stays empty and
  // only the frames run.
  const bool scripted = o.scriptFile || o.benchFrames;

  sim::Script script;
  if (o.scriptFile) {
    auto read = sim::ReadScriptFile(*o.scriptFile, kProgram, err);
    if (!read) return sim::kExitUsage;
    script = std::move(*read);
  }
  std::ofstream traceFile;
  // A stream without a buffer discards what is written, so the trace writer has a stream to hold
  // even when no trace was asked for.
  std::ostream noTrace(nullptr);
  if (o.traceFile) {
    traceFile.open(*o.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err << kProgram << ": cannot write the trace file '" << o.traceFile->string() << "'\n";
      return sim::kExitUsage;
    }
  }
  sim::TraceWriter trace(o.traceFile ? static_cast<std::ostream&>(traceFile) : noTrace);

  // Declared outside the try block, so the GL context still exists when the host's destructor
  // destroys the renderer.
  GlWindow window;
  WindowRequest request;
  // A script run draws at a fixed size, as the runner's screen: the same script gives the same picture.
  request.pixelWidth = o.screenWidth.value_or(scripted ? 720 : 0);
  request.pixelHeight = o.screenHeight.value_or(scripted ? 1280 : 0);
  // PlayScript reads the size once at its start, so the window must not change size during a
  // script.
  request.resizable = !scripted;
  std::string error;
  if (!window.Open(request, &error)) {
    err << kProgram << ": " << error << "\n";
    return kExitNoWindow;
  }
  std::unique_ptr<host::GlFrameRenderer> renderer =
      host::GlFrameRenderer::Create(o.contentDir, &GlWindow::GetProcAddress, &error);
  if (!renderer) {
    err << kProgram << ": cannot start the renderer: " << error << "\n";
    return kExitNoWindow;
  }
  // Resolved after the window and the renderer, so a run that fails to open either leaves no fresh
  // temporary folder behind.
  std::optional<std::filesystem::path> dataDir = DataDir(o, scripted);
  if (!dataDir) {
    err << kProgram << ": cannot find or create a data folder (give one with --data-dir)\n";
    return sim::kExitUsage;
  }

  int code = sim::kExitOk;
  try {
    // Declared before the host, which keeps a plain pointer to it and calls Stop on it while being
    // destroyed.
    std::optional<sim::TraceRecorder> recorder;
    if (o.traceFile) recorder.emplace(trace);
    host::HostConfig config;
    config.contentDir = o.contentDir;
    config.dataDir = *dataDir;
    config.seed = o.seed;
    window.PixelSize(config.screen.width, config.screen.height);
    config.screen.pixelRatio = o.pixelRatio.value_or(window.pixelRatio());
    config.recorder = recorder ? &*recorder : nullptr;
    host::GameHost game(std::move(config));
    // Taken before the move, which leaves `renderer` null; the object itself stays where it is, so
    // the reference remains valid while the host owns it.
    host::GlFrameRenderer& drawing = *renderer;
    game.SetRenderer(std::move(renderer));
    WindowFrame frame{window, game, drawing};
    // Zero makes SyncSize ask the window for its ratio each time, so the world follows a change of
    // display; a ratio given on the command line stays fixed.
    frame.pixelRatio = o.pixelRatio.value_or(0.0f);
    if (scripted) {
      code = PlayScript(frame, o, script, trace, out, err);
    } else {
      // The device goes before the host's feedback, which it pulls from.
      DesktopAudio audio(game.EnableFeedback());
      code = PlayLoop(frame, o.frames);
    }
  } catch (const engine::SceneDataError& e) {
    // Faulty content has its own handler so that it gets an exit code apart from internal errors.
    err << kProgram << ": scene data error: " << e.what() << "\n";
    code = sim::kExitSceneData;
  } catch (const std::exception& e) {
    err << kProgram << ": internal error: " << e.what() << "\n";
    code = sim::kExitInternal;
  }
  if (o.traceFile) err << "trace: " << o.traceFile->string() << "\n";
  if (o.stateFile) err << "state: " << o.stateFile->string() << "\n";
  // A fresh folder's name is made up at run time, so this message is how the user learns where the
  // run saved.
  if (scripted && !o.dataDir) err << "data: " << dataDir->string() << "\n";
  return code;
}

}  // namespace desktop
