/*
 * Owns one running game world and feeds it script text, gathering that text into a single script
 * as it goes. The constructor builds in dependency order: component registry, trace, optional save
 * file, world, scene 0, then the runner on top. After that, Play advances the game, while
 * SceneIndex and IsActive only look at its present state.
 */
#include "tools/solver/game_session.h"

#include <fstream>
#include <stdexcept>
#include <streambuf>

#include "app/sim/object_lookup.h"
#include "app/sim/script_parser.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace_writer.h"
#include "engine/data/content_pack.h"
#include "engine/register_engine_components.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/persistence/save_load_handler.h"
#include "game/register_game_components.h"

namespace solver {
namespace {

// The runner's step records are not needed here: they go nowhere.
class NullBuffer : public std::streambuf {
 protected:
  // A result other than eof keeps the stream from going bad, so writers see each character as
  // accepted.
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class NullStream : public std::ostream {
 public:
  NullStream() : std::ostream(&buffer_) {}

 private:
  NullBuffer buffer_;
};

}  // namespace

GameSession::GameSession(const SessionOptions& options) {
  engine::RegisterEngineComponents(registry_);
  game::RegisterGameComponents(registry_);
  nullStream_ = std::make_unique<NullStream>();
  trace_ = std::make_unique<sim::TraceWriter>(*nullStream_);
  // The save has to be on disk before the world is built and scene 0 loads.
  if (!options.startSave.empty()) {
    std::filesystem::create_directories(options.dataDir);
    const std::filesystem::path file = options.dataDir / game::SaveLoadHandler::kFileName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << options.startSave;
    // Flushing here brings out a failed open as well as a failed write.
    if (!out.flush()) throw std::runtime_error(file.string() + ": cannot be written");
  }
  engine::ContentPack pack = engine::LoadContentPack(options.contentDir);
  engine::WorldConfig config = engine::MakeWorldConfig(pack, &registry_, options.dataDir, options.seed);
  world_ = std::make_unique<engine::World>(std::move(config));
  trace_->SetClock(world_.get());
  world_->scenes().LoadSceneNow(0);
  runner_ = std::make_unique<sim::ScriptRunner>(*world_, *trace_);
}

GameSession::~GameSession() {
  // The runner was built on the world, so it goes first; trace, stream and registry outlive both.
  runner_.reset();
  world_.reset();
}

std::optional<std::string> GameSession::Play(const std::string& lines) {
  sim::Script script = sim::ParseScript(lines);
  // Added before the run, so lines that fail in play stay in the script too.
  script_ += lines;
  // Without the newline, "frames 1" followed by "release" would join into "frames 1release".
  if (!lines.empty() && lines.back() != '\n') script_ += '\n';
  if (auto failure = runner_->Run(script)) return "'" + lines + "': " + failure->message;
  return std::nullopt;
}

void GameSession::Comment(const std::string& text) { script_ += "# " + text + "\n"; }

int GameSession::SceneIndex() {
  engine::Scene* active = world_->scenes().activeScene();
  return active ? active->buildIndex() : -1;
}

bool GameSession::IsActive(const std::string& path) {
  engine::Object* o = sim::FindObjectByPath(*world_, path);
  // A path that finds no object counts as inactive.
  return o && o->activeInHierarchy();
}

}  // namespace solver
