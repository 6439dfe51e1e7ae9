#pragma once
// One run of the runner inside the test process, on the shipped content with a fresh data folder, as a
// player's first start of the game: the script's trace records and the final state dump come back.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"
#include "support/temp_folder.h"

namespace scenario {

using Json = nlohmann::json;

struct SimRun {
  int code = 0;
  std::string err;
  std::vector<Json> records;  // the trace, one record a line
  Json state;                 // the state dump at the end

  /// The trace records of one kind and name, in order.
  std::vector<Json> Named(const std::string& kind, const std::string& name) const {
    std::vector<Json> out;
    for (const auto& r : records)
      if (r["kind"] == kind && r["name"] == name) out.push_back(r);
    return out;
  }
};

/// `extraArgs` go on the command line after the others (`--screen 1170x2532@3`).
inline SimRun RunShippedContent(const std::string& script, const std::vector<std::string>& extraArgs = {}) {
  engine::testing::TempFolder dir;
  const std::string scriptPath = (dir.path() / "play.script").string();
  const std::string statePath = (dir.path() / "state.json").string();
  const std::string dataDir = (dir.path() / "data").string();
  dir.Put("play.script", script);
  std::vector<const char*> argv{"wirefield-sim",    "--content",     WF_CONTENT_DIR,
                                "--data-dir",       dataDir.c_str(), "--script",
                                scriptPath.c_str(), "--state",       statePath.c_str()};
  for (const std::string& arg : extraArgs) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  SimRun run;
  run.code = sim::RunSim(static_cast<int>(argv.size()), argv.data(), out, err);
  run.err = err.str();
  std::istringstream trace(out.str());
  for (std::string line; std::getline(trace, line);) run.records.push_back(Json::parse(line));
  if (dir.Has("state.json")) run.state = Json::parse(dir.Get("state.json"));
  return run;
}

}  // namespace scenario
