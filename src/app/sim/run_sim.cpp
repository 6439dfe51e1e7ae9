#include "app/sim/run_sim.h"

#include <stdlib.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/audio/cue_record.h"
#include "app/sim/exit_codes.h"
#include "app/sim/script_file.h"
#include "app/sim/script_runner.h"
#include "app/sim/sim_options.h"
#include "app/sim/state_dump.h"
#include "app/sim/trace_writer.h"
#include "engine/data/content_pack.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/registry/field_codec.h"
#include "engine/world.h"
#include "game/register_game_components.h"

namespace sim {
namespace {

constexpr const char* kProgram = "wirefield-sim";

/// A new, empty folder of our own under the system's temporary folder.
std::optional<std::filesystem::path> MakeFreshDataDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::string pattern = (base / "wirefield-sim.XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

/// The world's part of a run: build it from the content, run the script and the extra frames, keep the
/// final state. Scene data errors and anything else escaping the game are told apart by the caller.
int RunWorld(const SimOptions& o, const SimHooks& hooks, const Script& script,
             const std::filesystem::path& dataDir, TraceWriter& trace, std::optional<StateJson>& finalState,
             std::ostream& err) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
  if (hooks.registerTypes) hooks.registerTypes(registry);
  // The sink comes before the world, so that the start scene's load is in the trace, and goes before it on
  // every path, so that the world's final unloading (no part of the run) is not.
  std::unique_ptr<engine::World> world;
  TraceSinkGuard sink(trace);
  engine::ContentPack pack = engine::LoadContentPack(o.contentDir);
  engine::WorldConfig config = engine::MakeWorldConfig(pack, &registry, dataDir, o.seed);
  config.frameTime = o.frameTime;
  config.screenWidth = o.screenWidth;
  config.screenHeight = o.screenHeight;
  config.pixelRatio = o.pixelRatio;
  world = std::make_unique<engine::World>(std::move(config));
  trace.SetClock(world.get());
  std::optional<audio::CueRecorder> cues;
  if (o.feedback) cues.emplace(*world);
  world->scenes().LoadSceneNow(0);

  int code = kExitOk;
  ScriptRunner runner(*world, trace);
  if (auto failure = runner.Run(script)) {
    err << (o.scriptFile ? o.scriptFile->string() : std::string("script")) << ":" << failure->line << ": "
        << failure->message << "\n";
    code = kExitCheckFailed;
  } else {
    runner.RunFrames(o.frames);
  }
  finalState = DumpState(*world, DumpOptions{o.stateObjects});
  trace.Flush();
  return code;
}

}  // namespace

int RunSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const SimHooks& hooks) {
  ParsedOptions parsed = ParseSimOptions(argc, argv, out, err);
  if (!parsed.options) return parsed.exitCode;
  const SimOptions& o = *parsed.options;

  Script script;
  if (o.scriptFile) {
    std::optional<Script> read = ReadScriptFile(*o.scriptFile, kProgram, err);
    if (!read) return kExitUsage;
    script = std::move(*read);
  }

  std::ofstream traceFile, stateFile;
  if (o.traceFile) {
    traceFile.open(*o.traceFile, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err << kProgram << ": cannot write the trace file '" << o.traceFile->string() << "'\n";
      return kExitUsage;
    }
  }
  if (o.stateFile) {
    stateFile.open(*o.stateFile, std::ios::binary | std::ios::trunc);
    if (!stateFile) {
      err << kProgram << ": cannot write the state file '" << o.stateFile->string() << "'\n";
      return kExitUsage;
    }
  }
  std::filesystem::path dataDir;
  if (o.dataDir) {
    dataDir = *o.dataDir;
  } else if (auto fresh = MakeFreshDataDir()) {
    dataDir = *fresh;
  } else {
    err << kProgram << ": cannot create a temporary data folder\n";
    return kExitUsage;
  }

  TraceWriter trace(o.traceFile ? static_cast<std::ostream&>(traceFile) : out);
  std::optional<StateJson> finalState;
  int code = kExitOk;
  try {
    code = RunWorld(o, hooks, script, dataDir, trace, finalState, err);
  } catch (const engine::SceneDataError& e) {
    err << kProgram << ": scene data error: " << e.what() << "\n";
    code = kExitSceneData;
  } catch (const std::exception& e) {
    err << kProgram << ": internal error: " << e.what() << "\n";
    code = kExitInternal;
  }
  trace.Flush();
  if (!trace.ok()) {
    err << kProgram << ": writing the trace failed\n";
    if (code == kExitOk) code = kExitUsage;
  }
  if (o.stateFile && finalState) {
    stateFile << finalState->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    stateFile.flush();
    if (!stateFile) {
      err << kProgram << ": writing the state file '" << o.stateFile->string() << "' failed\n";
      if (code == kExitOk) code = kExitUsage;
    }
  }
  if (o.traceFile) err << "trace: " << o.traceFile->string() << "\n";
  if (o.stateFile) err << "state: " << o.stateFile->string() << "\n";
  if (!o.dataDir) err << "data: " << dataDir.string() << "\n";
  return code;
}

int RunSim(int argc, const char* const* argv) { return RunSim(argc, argv, std::cout, std::cerr); }

}  // namespace sim
