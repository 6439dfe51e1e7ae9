#include "app/web/web_game.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "app/host/game_host.h"
#include "app/host/gl_frame_renderer.h"
#include "app/web/browser_storage.h"
#include "app/web/canvas_view.h"
#include "app/web/page.h"
#include "app/web/web_audio.h"
#include "app/web/web_input.h"
#include "engine/scene/scene.h"
#include "engine/world.h"

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kContentDir = "/content";

struct CanvasSize {
  int width = 1;
  int height = 1;
  double ratio = 1.0;  // backing pixels per CSS pixel
};

// The backing store the canvas should have now: its CSS size times the device pixel ratio (which
// changes when the page is zoomed or moved to another screen).
CanvasSize WantedCanvasSize() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  CanvasSize size;
  size.ratio = emscripten_get_device_pixel_ratio();
  if (!(size.ratio > 0.0)) size.ratio = 1.0;
  size.width = std::max(1, static_cast<int>(std::lround(cssWidth * size.ratio)));
  size.height = std::max(1, static_cast<int>(std::lround(cssHeight * size.ratio)));
  return size;
}

// At most this many steps run at once to bring the first map in (the loader needs a few).
constexpr int kStartUpSteps = 10;

WebGame* pageGame = nullptr;  // the game the page's visibility is reported to

}  // namespace

WebGame::WebGame() { pageGame = this; }
WebGame::~WebGame() {
  if (pageGame == this) pageGame = nullptr;
}

engine::World& WebGame::world() { return game_->world(); }

void WebGame::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (game_) game_->SetAway(hidden);
  // The time away is no game time: the next frame runs one step, as the first frame does.
  if (!hidden) lastFrameMs_ = -1.0;
}

bool WebGame::StartDrawing(std::string* error) {
  startMs_ = PageMilliseconds();
  // The backing store gets its size before the context exists: resizing it afterwards makes the
  // browser reallocate the (multisampled) drawing buffer, which costs a phone a tenth of a second.
  CanvasSize size = WantedCanvasSize();
  emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
  view_ = std::make_unique<CanvasView>();
  if (!view_->Init(kCanvas, error)) return false;
  std::string why;
  renderer_ = host::GlFrameRenderer::Create(kContentDir, nullptr, &why);
  if (!renderer_) {
    if (error) *error = "The game cannot draw here: " + why;
    return false;
  }
  drawingReadyMs_ = PageMilliseconds();
  return true;
}

bool WebGame::Start(std::string* error) {
  if (!renderer_ && !StartDrawing(error)) return false;
  double worldStartMs = PageMilliseconds();
  CanvasSize size = WantedCanvasSize();
  host::HostConfig config;
  config.contentDir = kContentDir;
  config.dataDir = kDataDir;
  // Every run of the game is a different run; only the headless runner replays one seed.
  config.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;
  config.storageCommitted = [] { RequestDataSync(); };
  config.screen = {size.width, size.height, static_cast<float>(size.ratio)};
  game_ = std::make_unique<host::GameHost>(std::move(config));
  game_->SetRenderer(std::move(renderer_));
  view_->Watch(*game_);
  input_ = std::make_unique<WebInput>(game_->pointers(), kCanvas);
  input_->SetCanvasScale(size.ratio, size.height);
  audio_ = std::make_unique<WebAudio>(game_->EnableFeedback(&Vibrate));
  game_->SetAway(hidden_);
  double now = PageMilliseconds();
  ConsoleLine("wirefield: started in " + std::to_string(static_cast<int>(now - startMs_)) + " ms (drawing " +
              std::to_string(static_cast<int>(drawingReadyMs_ - startMs_)) + " ms, saved data " +
              std::to_string(static_cast<int>(worldStartMs - drawingReadyMs_)) + " ms later, world and start scene " +
              std::to_string(static_cast<int>(now - worldStartMs)) + " ms)");
  return true;
}

void WebGame::FitCanvas() {
  CanvasSize size = WantedCanvasSize();
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  if (width != size.width || height != size.height) {
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
    game_->SetScreen({size.width, size.height, static_cast<float>(size.ratio)});
  }
  input_->SetCanvasScale(size.ratio, size.height);
}

bool WebGame::MapActive() {
  engine::Scene* active = game_->world().scenes().activeScene();
  return active && active->buildIndex() > 0;
}

void WebGame::Frame() {
  // A hidden page gets no animation frames in most browsers; where it still does, the game waits.
  if (hidden_) return;
  FitCanvas();
  double now = emscripten_get_now();
  double elapsed = lastFrameMs_ < 0.0 ? game_->clock().step() : (now - lastFrameMs_) / 1000.0;
  lastFrameMs_ = now;
  if (!ranStartUpSteps_ && !game_->drawingLost()) {
    ranStartUpSteps_ = true;
    // The steps that load the first map run back to back in the first frame: a frame of the loading
    // screen alone would wait for the GPU process to finish starting up, and the map's loading can
    // happen meanwhile instead of after it.
    for (int n = 0; n < kStartUpSteps && !MapActive(); ++n) game_->Step();
  }
  game_->Frame(elapsed);
  if (!reportedMapFrame_ && !game_->drawingLost()) {
    if (MapActive()) {
      engine::Scene* active = game_->world().scenes().activeScene();
      reportedMapFrame_ = true;
      double pageMs = PageMilliseconds();
      ReportFirstMapFrame(active->buildIndex(), pageMs, pageMs - startMs_);
    }
  }
}

}  // namespace web

extern "C" {

/// The page's visibility changed (1 hidden, 0 shown).
EMSCRIPTEN_KEEPALIVE void wf_page_visibility(int hidden) {
  if (web::pageGame) web::pageGame->SetHidden(hidden != 0);
}
}
