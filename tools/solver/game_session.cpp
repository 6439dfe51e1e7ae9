/*
 * Plays script text on a game host and keeps that text, so a whole run can be replayed later. The
 * constructor builds a silent trace, an optional save file, the host and the runner, in that
 * order; after that, Play parses lines, records them and runs them on the same world.
 */
#include "tools/solver/game_session.h"

#include <fstream>
#include <stdexcept>
#include <streambuf>

#include "app/sim/object_lookup.h"
#include "app/sim/script_parser.h"
#include "app/sim/script_runner.h"
#include "app/sim/trace_writer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/persistence/save_load_handler.h"

namespace solver {
namespace {

// The runner's step records are not needed here: they go nowhere.
class NullBuffer : public std::streambuf {
 protected:
  // Returning anything but eof counts as success, so the stream never goes bad from discarded
  // output.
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
  nullStream_ = std::make_unique<NullStream>();
  trace_ = std::make_unique<sim::TraceWriter>(*nullStream_);
  // The save must be on disk before the host below is built on the same folder.
  if (!options.startSave.empty()) {
    std::filesystem::create_directories(options.dataDir);
    const std::filesystem::path file = options.dataDir / game::SaveLoadHandler::kFileName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << options.startSave;
    if (!out.flush()) throw std::runtime_error(file.string() + ": cannot be written");
  }
  host::HostConfig config;
  config.contentDir = options.contentDir;
  config.dataDir = options.dataDir;
  config.seed = options.seed;
  game_ = std::make_unique<host::GameHost>(std::move(config));
  trace_->SetClock(&game_->world());
  runner_ = std::make_unique<sim::ScriptRunner>(*game_, *trace_);
}

// The trace's clock points into the game's world, so it is cleared before the game goes.
GameSession::~GameSession() {
  runner_.reset();
  trace_->SetClock(nullptr);
  game_.reset();
}

std::optional<std::string> GameSession::Play(const std::string& lines) {
  sim::Script script = sim::ParseScript(lines);
  // Recorded before the run, so lines whose step fails stay in the script too.
  script_ += lines;
  // Without this, "frames 1" followed by a comment would become "frames 1# ...".
  if (!lines.empty() && lines.back() != '\n') script_ += '\n';
  if (auto failure = runner_->Run(script)) return "'" + lines + "': " + failure->message;
  return std::nullopt;
}

void GameSession::Comment(const std::string& text) { script_ += "# " + text + "\n"; }

int GameSession::SceneIndex() {
  engine::Scene* active = world().scenes().activeScene();
  return active ? active->buildIndex() : -1;
}

bool GameSession::IsActive(const std::string& path) {
  engine::Object* o = sim::FindObjectByPath(world(), path);
  return o && o->activeInHierarchy();
}

}  // namespace solver
