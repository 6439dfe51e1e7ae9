/*
 * Takes one command line through to an exit code: options are parsed, a play check is handed over
 * whole, and otherwise the script is read, the output files are opened, the world runs, and its
 * state and play are written. A faulty script or an output file that will not open ends the run
 * before the game host is built. The final state leaves RunWorld through an optional, and nothing
 * is written from it while that is empty. Once the world has run, a failed write changes the exit
 * code only if it was still kExitOk.
 */
#include "app/sim/run_sim.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/audio/cue_record.h"
#include "app/host/data_folder.h"
#include "app/host/game_host.h"
#include "app/sim/exit_codes.h"
#include "app/sim/play_replay.h"
#include "app/sim/script_file.h"
#include "app/sim/script_runner.h"
#include "app/sim/sim_options.h"
#include "app/sim/state_dump.h"
#include "app/sim/trace_recorder.h"
#include "app/sim/trace_writer.h"
#include "engine/registry/field_codec.h"

namespace sim {
namespace {

constexpr const char* kProgram = "wirefield-sim";

/// The world's part of a run: the host on the content, the script and the extra frames, the final
/// state kept. Scene data errors and anything else escaping the game are told apart by the caller.
int RunWorld(const SimOptions& o, const SimHooks& hooks, const Script& script,
             const std::filesystem::path& dataDir, TraceWriter& trace, std::optional<StateJson>& finalState,
             std::ostream& err) {
  // Declared before `game`, which is handed its address through the config, so that it is
  // destroyed after the host.
  TraceRecorder recorder(trace);
  host::HostConfig config;
  config.contentDir = o.contentDir;
  config.dataDir = dataDir;
  config.seed = o.seed;
  config.frameTime = o.frameTime;
  config.screen = {o.screenWidth, o.screenHeight, o.pixelRatio};
  config.registerTypes = hooks.registerTypes;
  config.recorder = &recorder;
  host::GameHost game(std::move(config));
  // The sound layer of the games with a player, its cues written to the trace instead of a device.
  if (o.feedback) audio::RecordCuesInTrace(game.EnableFeedback().feedback());

  int code = kExitOk;
  ScriptRunner runner(game, trace);
  if (auto failure = runner.Run(script)) {
    err << (o.scriptFile ? o.scriptFile->string() : std::string("script")) << ":" << failure->line << ": "
        << failure->message << "\n";
    code = kExitCheckFailed;
  } else {
    // The extra frames follow only a script that passed; after a failed step the state dumped
    // below is the one that step left.
    runner.RunFrames(o.frames);
  }
  // Reached after a failed step too, but not when an exception escapes, which leaves `finalState`
  // empty.
  finalState = DumpState(game.world(), DumpOptions{o.stateObjects});
  trace.Flush();
  return code;
}

}  // namespace

int RunSim(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const SimHooks& hooks) {
  ParsedOptions parsed = ParseSimOptions(argc, argv, out, err);
  if (!parsed.options) return parsed.exitCode;
  const SimOptions& o = *parsed.options;
  if (o.verifyFile) return VerifyPlayFile(*o.verifyFile, o.contentDir, out, err);

  Script script;
  if (o.scriptFile) {
    std::optional<Script> read = ReadScriptFile(*o.scriptFile, kProgram, err);
    if (!read) return kExitUsage;
    script = std::move(*read);
  }

  // Opened before the world runs, so that a bad path is found without simulating anything. Opening
  // truncates: the old contents are gone even if the run then fails.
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
  } else if (auto fresh = host::MakeFreshDataDir(kProgram)) {
    dataDir = *fresh;
  } else {
    err << kProgram << ": cannot create a temporary data folder\n";
    return kExitUsage;
  }

  // A recorded play starts from the save file the run finds.
  std::optional<std::string> startSave;
  // Has to come before RunWorld, because the game works in the same folder and may change the save
  // there.
  if (o.recordFile) startSave = ReadStartSave(dataDir);
  TraceWriter trace(o.traceFile ? static_cast<std::ostream&>(traceFile) : out);
  std::optional<StateJson> finalState;
  int code = kExitOk;
  // Handlers are tried in order, so the scene data one stands before the general one and keeps its
  // own exit code.
  try {
    code = RunWorld(o, hooks, script, dataDir, trace, finalState, err);
  } catch (const engine::SceneDataError& e) {
    err << kProgram << ": scene data error: " << e.what() << "\n";
    code = kExitSceneData;
  } catch (const std::exception& e) {
    err << kProgram << ": internal error: " << e.what() << "\n";
    code = kExitInternal;
  }
  // An exception skips the flush at the end of RunWorld, so it is repeated here, before ok() is
  // asked.
  trace.Flush();
  if (!trace.ok()) {
    err << kProgram << ": writing the trace failed\n";
    if (code == kExitOk) code = kExitUsage;
  }
  if (o.stateFile && finalState) {
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw, and no try
    // block surrounds this call.
    stateFile << finalState->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    stateFile.flush();
    if (!stateFile) {
      err << kProgram << ": writing the state file '" << o.stateFile->string() << "' failed\n";
      if (code == kExitOk) code = kExitUsage;
    }
  }
  // A play whose check failed is still recorded. Scene data and internal errors are not, nor is a
  // run whose trace or state file failed after kExitOk, since that has become kExitUsage by now.
  if (o.recordFile && finalState && (code == kExitOk || code == kExitCheckFailed)) {
    if (!WriteRecordedPlay(o, startSave, *finalState)) {
      err << kProgram << ": cannot write the play file '" << o.recordFile->string() << "'\n";
      if (code == kExitOk) code = kExitUsage;
    } else {
      err << "play: " << o.recordFile->string() << "\n";
    }
  }
  // These paths go to `err` because `out` may be carrying the trace.
  if (o.traceFile) err << "trace: " << o.traceFile->string() << "\n";
  if (o.stateFile) err << "state: " << o.stateFile->string() << "\n";
  if (!o.dataDir) err << "data: " << dataDir.string() << "\n";
  return code;
}

int RunSim(int argc, const char* const* argv) { return RunSim(argc, argv, std::cout, std::cerr); }

}  // namespace sim
