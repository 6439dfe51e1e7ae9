#include "app/desktop/game_session.h"

#include "engine/data/content_pack.h"
#include "engine/register_engine_components.h"
#include "game/register_game_components.h"

namespace desktop {

GameSession::GameSession(const SessionConfig& config) {
  engine::RegisterEngineComponents(registry_);
  game::RegisterGameComponents(registry_);
  // The sink comes before the world, so that the start scene's load is in the trace.
  if (config.trace) sink_.emplace(*config.trace);
  engine::ContentPack pack = engine::LoadContentPack(config.contentDir);
  engine::WorldConfig wc = engine::MakeWorldConfig(pack, &registry_, config.dataDir, config.seed);
  wc.screenWidth = config.pixelWidth;
  wc.screenHeight = config.pixelHeight;
  wc.pixelRatio = config.pixelRatio;
  world_ = std::make_unique<engine::World>(std::move(wc));
  if (config.trace) config.trace->SetClock(world_.get());
  world_->scenes().LoadSceneNow(0);
}

GameSession::~GameSession() { sink_.reset(); }

}  // namespace desktop
