#pragma once
// One run of the game for a window: the component types, the world on the content, and (for a script
// run with a trace) the trace sink, set up exactly as the headless runner sets them up.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/sim/trace_writer.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace desktop {

struct SessionConfig {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  int pixelWidth = 720;
  int pixelHeight = 1280;
  float pixelRatio = 1.0f;
  /// Receives every trace record while the session lives; null: no trace. Not owned.
  sim::TraceWriter* trace = nullptr;
};

class GameSession {
 public:
  /// Builds the world and loads the start scene. Throws engine::SceneDataError on faulty content.
  explicit GameSession(const SessionConfig& config);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::World& world() { return *world_; }

 private:
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::World> world_;
  // Declared after the world so it goes first: the world's final unloading is no part of the run.
  std::optional<sim::TraceSinkGuard> sink_;
};

}  // namespace desktop
