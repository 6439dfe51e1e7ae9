#pragma once
// Content folders for the solver's tests: the shipped content with map 1 rebuilt as a small puzzle (one
// order, one house, the stations, trees and water it names), and a replay of a solver script through
// the runner.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"
#include "support/temp_folder.h"
#include "tools/solver/game_solver.h"

namespace solver_test {

using Json = nlohmann::json;
namespace fs = std::filesystem;

struct Point {
  float x = 0, z = 0;
};

struct Puzzle {
  Point house;  // the order's yellow house
  Point yellowStation{0, 0};
  std::optional<Point> blueStation;  // a blue station beside it
  std::vector<Point> trees;
  struct Box {
    Point centre;
    float sizeX = 1, sizeZ = 1;
  };
  std::vector<Box> water;  // obstacles no wire minds and no pole stands in
};

inline Json* Child(Json& parent, const std::string& name) {
  for (Json& c : parent["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

inline Json* Root(Json& scene, const std::string& name) {
  for (Json& o : scene["objects"])
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

inline Json At(Point p) { return Json::array({p.x, 0, p.z}); }

/// Writes the shipped content with map 1 rebuilt as `puzzle` into `dir`.
inline void WritePuzzleContent(const Puzzle& puzzle, const fs::path& dir) {
  const fs::path shipped = WF_CONTENT_DIR;
  fs::copy(shipped, dir, fs::copy_options::recursive);
  std::ifstream in(shipped / "scenes/map1.json");
  Json scene = Json::parse(in);
  // One order: the first house. The others stand far off in a corner, out of every route's way.
  Json& buildings = *Root(scene, "Buildings");
  int corner = 0;
  for (Json& b : buildings["children"]) {
    if (b["name"] == "House1")
      b["position"] = At(puzzle.house);
    else
      b["position"] = At({18.0f, -18.0f + 3.0f * static_cast<float>(corner++)});
  }
  Json& managers = *Root(scene, "Managers");
  for (Json& c : Child(managers, "OrderController")->at("components"))
    if (c["type"] == "OrderController")
      c["_orders"] = Json::parse(R"([{"_buildingsToPower": ["Buildings/House1"], "_winMoney": 500}])");
  Json& stations = *Root(scene, "Stations");
  Json& yellow = *Child(stations, "YellowStation");
  yellow["position"] = At(puzzle.yellowStation);
  if (puzzle.blueStation) {
    Json blue = yellow;
    blue["name"] = "BlueStation";
    blue["position"] = At(*puzzle.blueStation);
    for (Json& c : blue["components"])
      if (c["type"] == "ElectricStation") {
        c["_poleType"] = 1;
        c["_targets"] =
            Json::array({"Stations/BlueStation/Targets/Left", "Stations/BlueStation/Targets/Right"});
      }
    stations["children"].push_back(blue);
    for (Json& c : Child(managers, "ElectricStationsManager")->at("components"))
      if (c["type"] == "ElectricStationsManager") c["_electricStations"].push_back("Stations/BlueStation");
  }
  // The map's own trees stay (lessons name them) in a row along the far edge; the puzzle's are added.
  Json& trees = *Root(scene, "Trees");
  int row = 0;
  for (Json& t : trees["children"]) t["position"] = At({-18.0f + 1.5f * static_cast<float>(row++), 18.0f});
  int n = 0;
  for (Point p : puzzle.trees)
    trees["children"].push_back(
        {{"template", "tree"}, {"name", "PuzzleTree" + std::to_string(++n)}, {"position", At(p)}});
  if (!Root(scene, "Obstacles"))
    scene["objects"].push_back({{"name", "Obstacles"}, {"children", Json::array()}});
  Json& obstacles = *Root(scene, "Obstacles");
  obstacles["children"] = Json::array();
  n = 0;
  for (const auto& w : puzzle.water)
    obstacles["children"].push_back({{"name", "Water" + std::to_string(++n)},
                                     {"layer", "Obstacle"},
                                     {"position", At(w.centre)},
                                     {"components", Json::array({{{"type", "BoxCollider"},
                                                                  {"center", {0, 0.05, 0}},
                                                                  {"size", {w.sizeX, 0.2, w.sizeZ}}}})}});
  std::ofstream out(dir / "scenes/map1.json", std::ios::trunc);
  out << scene.dump(2);
}

struct Replay {
  int code = 0;
  std::string err;
  int ordersCompleted = 0;
};

/// Runs `script` through the runner on `content`, with a fresh data folder, as a new game; with
/// `startSave` as its save file when one is given.
inline Replay ReplayScript(const std::string& script, const fs::path& content,
                           const std::string& startSave = "") {
  engine::testing::TempFolder dir;
  dir.Put("play.script", script);
  if (!startSave.empty()) {
    fs::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "sd.json", std::ios::binary) << startSave;
  }
  const std::string scriptPath = (dir.path() / "play.script").string();
  const std::string dataDir = (dir.path() / "data").string();
  const std::string contentDir = content.string();
  std::vector<const char*> argv{"wirefield-sim", "--content", contentDir.c_str(), "--data-dir",
                                dataDir.c_str(), "--script",  scriptPath.c_str()};
  std::ostringstream out, err;
  Replay r;
  r.code = sim::RunSim(static_cast<int>(argv.size()), argv.data(), out, err);
  r.err = err.str();
  std::istringstream trace(out.str());
  for (std::string line; std::getline(trace, line);)
    if (line.find("\"name\":\"OrderController.OrderCompleted\"") != std::string::npos) ++r.ordersCompleted;
  return r;
}

inline solver::SolveResult Solve(const fs::path& content, const fs::path& data, long orders, bool figures) {
  solver::SolveOptions o;
  o.contentDir = content;
  o.dataDir = data;
  o.orders = orders;
  o.figures = figures;
  return solver::SolveGame(o);
}

}  // namespace solver_test
