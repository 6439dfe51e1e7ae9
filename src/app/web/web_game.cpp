#include "app/web/web_game.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "app/web/browser_storage.h"
#include "app/web/canvas_view.h"
#include "app/web/page.h"
#include "app/web/web_audio.h"
#include "app/web/web_input.h"
#include "engine/data/content_pack.h"
#include "engine/register_engine_components.h"
#include "engine/scene/scene.h"
#include "engine/world.h"
#include "game/register_game_components.h"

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

void ResizeWorld(engine::World& world, const CanvasSize& size) {
  world.SetScreenSize(size.width, size.height, static_cast<float>(size.ratio));
}

WebGame* pageGame = nullptr;  // the game the page's visibility is reported to

}  // namespace

WebGame::WebGame() { pageGame = this; }
WebGame::~WebGame() {
  audio_.reset();
  if (pageGame == this) pageGame = nullptr;
}

void WebGame::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (audio_) audio_->SetPaused(hidden);
  if (!hidden) {
    // The time away is no game time: the next frame runs one step, as the first frame does.
    clock_.Reset();
    lastFrameMs_ = -1.0;
  }
}

bool WebGame::Start(std::string* error) {
  startMs_ = PageMilliseconds();
  view_ = std::make_unique<CanvasView>();
  if (!view_->Init(kCanvas, kContentDir, error)) return false;
  double drawingReadyMs = PageMilliseconds();

  engine::RegisterEngineComponents(registry_);
  game::RegisterGameComponents(registry_);
  engine::ContentPack pack = engine::LoadContentPack(kContentDir);
  // Every run of the game is a different run; only the headless runner replays one seed.
  auto seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;
  engine::WorldConfig config = engine::MakeWorldConfig(pack, &registry_, kDataDir, seed);
  config.storageCommitted = [] { RequestDataSync(); };
  CanvasSize size = WantedCanvasSize();
  emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
  config.screenWidth = size.width;
  config.screenHeight = size.height;
  config.pixelRatio = static_cast<float>(size.ratio);
  world_ = std::make_unique<engine::World>(std::move(config));
  input_ = std::make_unique<WebInput>(*world_, kCanvas);
  input_->SetCanvasScale(size.ratio, size.height);
  world_->scenes().LoadSceneNow(0);
  audio_ = std::make_unique<WebAudio>(*world_);
  double now = PageMilliseconds();
  ConsoleLine("wirefield: started in " + std::to_string(static_cast<int>(now - startMs_)) + " ms (drawing " +
              std::to_string(static_cast<int>(drawingReadyMs - startMs_)) + " ms, world and start scene " +
              std::to_string(static_cast<int>(now - drawingReadyMs)) + " ms)");
  return true;
}

void WebGame::FitCanvas() {
  CanvasSize size = WantedCanvasSize();
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  if (width != size.width || height != size.height) {
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
    ResizeWorld(*world_, size);
  }
  input_->SetCanvasScale(size.ratio, size.height);
}

void WebGame::Frame() {
  // A hidden page gets no animation frames in most browsers; where it still does, the game waits.
  if (hidden_) return;
  FitCanvas();
  double now = emscripten_get_now();
  double elapsed = lastFrameMs_ < 0.0 ? clock_.step() : (now - lastFrameMs_) / 1000.0;
  lastFrameMs_ = now;
  for (int steps = clock_.Advance(elapsed); steps > 0; --steps) world_->Step();
  view_->Draw(*world_, world_->screenWidth(), world_->screenHeight());
  if (!reportedMapFrame_) {
    engine::Scene* active = world_->scenes().activeScene();
    if (active && active->buildIndex() > 0) {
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
