#pragma once
// The game as the runner plays it: the game host on the content, exactly as wirefield-sim sets it up,
// driven only by runner script steps. Every step is kept, so the steps that were played are the script
// the runner replays, frame for frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/host/game_host.h"

namespace sim {
class ScriptRunner;
class TraceWriter;
}  // namespace sim

namespace solver {

struct SessionOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  ///< must be fresh (no save file): the run starts as a new game
  std::uint64_t seed = 1;
  /// Written as the save file before the game starts (a game that begins further on); empty: none.
  std::string startSave;
};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::World& world() { return game_->world(); }
  /// Parses and plays script lines; they join the script once parsed. The error of the first step that
  /// failed, or none.
  std::optional<std::string> Play(const std::string& lines);
  /// A comment line in the script (not played).
  void Comment(const std::string& text);
  const std::string& script() const { return script_; }

  /// The active scene's index, -1 when none.
  int SceneIndex();
  /// The object at a runner path is active in the hierarchy.
  bool IsActive(const std::string& path);

 private:
  std::unique_ptr<std::ostream> nullStream_;
  std::unique_ptr<sim::TraceWriter> trace_;
  std::unique_ptr<host::GameHost> game_;
  std::unique_ptr<sim::ScriptRunner> runner_;
  std::string script_;
};

}  // namespace solver
