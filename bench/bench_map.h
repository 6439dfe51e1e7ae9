/*
 * Constructing a BenchMap writes a scene file into a temporary content folder, starts a host on
 * that folder and steps it once. ReadTemplate supplies each placed object and KeepEngineParts
 * strips the poles and trees to what the registry knows, before the constructor names and
 * positions them. The BenchMap owns both the folder and the running game, so references from
 * world() last only as long as it does.
 */
#pragma once
// A map of 100 placed poles (with their wires, energy bars and green circles) and 300 trees, made from
// the shipped templates, for the drawing benchmarks.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/host/game_host.h"
#include "engine/data/json_file.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"

namespace bench {

using engine::Json;
namespace fs = std::filesystem;

// Reads the file again on each call, so the caller gets its own copy to edit.
inline Json ReadTemplate(const std::string& name) {
  std::ifstream in(fs::path(WF_CONTENT_DIR) / "templates" / (name + ".json"));
  return Json::parse(in)["object"];
}

// The template's objects with only the engine's components (the game's behaviour plays no part in
// drawing), everything shown, as a placed pole or a standing tree is.
inline void KeepEngineParts(Json& node, const engine::ComponentRegistry& registry) {
  node.erase("active");
  if (node.contains("components")) {
    Json kept = Json::array();
    // Kept entries go into a new array, because erasing from the one being looped over would upset
    // the iteration.
    for (auto& c : node["components"]) {
      if (!registry.Find(c["type"].get<std::string>())) continue;
      c.erase("enabled");
      kept.push_back(c);
    }
    node["components"] = kept;
  }
  if (node.contains("children"))
    for (auto& child : node["children"]) KeepEngineParts(child, registry);
}

struct BenchMap {
  // The process id keeps benchmark processes running at once out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("wf-draw-bench-" + std::to_string(::getpid()));
  std::unique_ptr<host::GameHost> game;

  engine::World& world() { return game->world(); }

  BenchMap() {
    // The engine's types only: the template parts of the game's are left out below.
    engine::ComponentRegistry registry;
    host::RegisterHostTypes(registry, false);
    fs::create_directories(dir / "scenes");
    Json objects = Json::array();
    objects.push_back({{"name", "Camera"},
                       {"position", {0, 30, -30}},
                       {"rotation", {50, 0, 0}},
                       {"components", {{{"type", "Camera"}}}}});
    objects.push_back(
        {{"name", "Ground"},
         {"scale", {60, 1, 60}},
         {"components", {{{"type", "MeshRenderer"}, {"mesh", "ground"}, {"color", {0.5, 0.8, 0.4}}}}}});
    const char* poles[] = {"yellow_pole", "blue_pole", "red_pole"};
    for (int i = 0; i < 100; ++i) {
      Json pole = ReadTemplate(poles[i % 3]);
      KeepEngineParts(pole, registry);
      // Ten poles to a row, 4 units apart: pole 37 has column 7 and row 3, so x = 10 and z = -6.
      float x = static_cast<float>(i % 10) * 4.0f - 18.0f, z = static_cast<float>(i / 10) * 4.0f - 18.0f;
      pole["name"] = "Pole" + std::to_string(i);
      pole["position"] = {x, 0, z};
      // Each wire runs from one grid step to the left up to this pole. Index 0 counts the
      // components left after stripping.
      for (auto& child : pole["children"])
        if (child["name"].get<std::string>().rfind("Wire", 0) == 0)
          child["components"][0]["positions"] = {{x - 4, 2.1, z}, {x, 2.1, z}};
      objects.push_back(pole);
    }
    const char* crowns[] = {"tree_crown_round", "tree_crown_tall", "tree_crown_twin"};
    for (int i = 0; i < 300; ++i) {
      Json tree = ReadTemplate("tree");
      KeepEngineParts(tree, registry);
      tree["name"] = "Tree" + std::to_string(i);
      // Twenty trees to a row, 3 units apart: tree 45 stands at x = -14, z = -16.
      tree["position"] = {static_cast<float>(i % 20) * 3.0f - 29.0f, 0,
                          static_cast<float>(i / 20) * 3.0f - 22.0f};
      for (auto& child : tree["children"])
        if (child["name"] == "Branches") child["children"] = {ReadTemplate(crowns[i % 3])};
      objects.push_back(tree);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // host starts.
    std::ofstream(dir / "scenes" / "bench.json") << Json{{"objects", objects}}.dump();
    std::ifstream shipped(fs::path(WF_CONTENT_DIR) / "scenes.json");
    Json list = Json::parse(shipped);
    // Only the scene list is replaced; the other shipped settings carry over.
    list["scenes"] = {"scenes/bench.json"};
    std::ofstream(dir / "scenes.json") << list.dump();
    host::HostConfig config;
    config.contentDir = dir;
    config.dataDir = dir / "data";
    config.gameTypes = false;
    game = std::make_unique<host::GameHost>(std::move(config));
    game->Step();
  }
  ~BenchMap() {
    // The game goes first because its data folder lies inside the one being removed.
    game.reset();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

}  // namespace bench
