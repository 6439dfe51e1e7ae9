/*
 * Builds a world from the content folder and runs it for a front-end. Frame is the usual path:
 * elapsed time goes through the clock to give a number of steps, the world steps, and the draw
 * list is built and handed to the renderer. Two independent flags, away_ and drawingLost_, make
 * TakeDueSteps return 0, and leaving either state resets the clock so the pause is not caught up.
 * Step itself ignores both flags.
 */
#include "app/host/game_host.h"

#include "engine/register_engine_components.h"
#include "game/register_game_components.h"

namespace host {
namespace {

void RegisterTypes(const HostConfig& config, engine::ComponentRegistry& registry) {
  RegisterHostTypes(registry, config.gameTypes);
  if (config.registerTypes) config.registerTypes(registry);
}

// The world on the content, told the screen, the frame time and the commit hook. The recorder starts
// first, so that it hears the world from its first moment.
std::unique_ptr<engine::World> MakeWorld(const HostConfig& config, const engine::ComponentRegistry& registry,
                                         const engine::ContentPack& content) {
  engine::WorldConfig wc = engine::MakeWorldConfig(content, &registry, config.dataDir, config.seed);
  wc.frameTime = config.frameTime;
  wc.screenWidth = config.screen.width;
  wc.screenHeight = config.screen.height;
  wc.pixelRatio = config.screen.pixelRatio;
  wc.storageCommitted = config.storageCommitted;
  // Runs after the fields above are filled in, so it can override any of them.
  if (config.adjustWorld) config.adjustWorld(wc);
  if (config.recorder) config.recorder->Start();
  try {
    auto world = std::make_unique<engine::World>(std::move(wc));
    if (config.recorder) config.recorder->WorldReady(*world);
    return world;
  } catch (...) {
    // GameHost's destructor does not run when its constructor throws, so the recorder is stopped
    // here.
    if (config.recorder) config.recorder->Stop();
    throw;
  }
}

}  // namespace

void RegisterHostTypes(engine::ComponentRegistry& registry, bool gameTypes) {
  engine::RegisterEngineComponents(registry);
  if (gameTypes) game::RegisterGameComponents(registry);
}

// Members are initialised in the order they are declared, each using earlier ones. The comma
// expression registers the component types before the content is loaded, and the initialisers read
// config_ because the parameter has been moved from.
GameHost::GameHost(HostConfig config)
    : config_(std::move(config)),
      content_((RegisterTypes(config_, registry_), engine::LoadContentPack(config_.contentDir))),
      world_(MakeWorld(config_, registry_, content_)),
      clock_(world_->config().frameTime),
      sink_(*world_),
      pointers_(sink_) {
  try {
    if (config_.worldReady) config_.worldReady(*world_);
    if (config_.startScene) world_->scenes().LoadSceneNow(*config_.startScene);
  } catch (...) {
    // The world exists by now, but an exception still skips the destructor, so Stop is called here
    // as well.
    if (config_.recorder) config_.recorder->Stop();
    throw;
  }
}

GameHost::~GameHost() {
  renderer_.reset();
  audio_.reset();
  if (config_.recorder) config_.recorder->Stop();
}

void GameHost::Step() { world_->Step(); }

int GameHost::TakeDueSteps(double elapsedSeconds) {
  // The elapsed time is dropped rather than given to the clock, so no backlog builds up.
  if (away_ || drawingLost_) return 0;
  return clock_.Advance(elapsedSeconds);
}

int GameHost::Frame(double elapsedSeconds) {
  int steps = TakeDueSteps(elapsedSeconds);
  // With no step due, the frame is still drawn.
  for (int n = steps; n > 0; --n) Step();
  Draw();
  return steps;
}

void GameHost::SetAway(bool away) {
  // Repeated calls with the same state do nothing, so they cannot reset the clock in the middle of
  // play.
  if (away == away_) return;
  away_ = away;
  if (away) pointers_.CancelAll();
  if (audio_) audio_->SetPaused(away);
  // The time away is no game time.
  if (!away) clock_.Reset();
}

void GameHost::SetScreen(const ScreenSize& s) {
  if (s == screen()) return;
  world_->SetScreenSize(s.width, s.height, s.pixelRatio);
}

ScreenSize GameHost::screen() const {
  return {world_->screenWidth(), world_->screenHeight(), world_->pixelRatio()};
}

AudioFeedback& GameHost::EnableFeedback(std::function<void(audio::Buzz)> vibrate) {
  // On later calls `vibrate` is ignored and the existing object is returned.
  if (!audio_) {
    audio_ = std::make_unique<AudioFeedback>(*world_, std::move(vibrate));
    // Feedback enabled while the game is away starts out paused.
    audio_->SetPaused(away_);
  }
  return *audio_;
}

void GameHost::SetRenderer(std::unique_ptr<FrameRenderer> renderer) { renderer_ = std::move(renderer); }

void GameHost::BuildFrame() { engine::BuildDrawList(*world_, drawList_); }

void GameHost::SubmitFrame() {
  if (renderer_ && renderer_->ready() && !drawingLost_)
    renderer_->Draw(drawList_, world_->screenWidth(), world_->screenHeight());
}

void GameHost::DrawingLost() {
  if (drawingLost_) return;
  drawingLost_ = true;
  pointers_.CancelAll();
  if (renderer_) renderer_->ForgetDeviceObjects();
}

bool GameHost::DrawingRestored(std::string* error) {
  // A renderer that is still ready keeps its objects. If making them fails, drawingLost_ is left
  // as it was.
  if (renderer_ && !renderer_->ready() && !renderer_->CreateDeviceObjects(error)) return false;
  // Cleared before Draw, because SubmitFrame draws nothing while the flag is set.
  drawingLost_ = false;
  clock_.Reset();
  Draw();
  return true;
}

}  // namespace host
