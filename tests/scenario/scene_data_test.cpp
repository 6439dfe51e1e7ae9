// Scene data is ours: a map that leaves a required reference unset does not load, and the runner names
// the file, the object, the component and the field, instead of playing the map without what needs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Drops `field` from the first component of `type` in the scene's objects.
bool DropField(Json& objects, const std::string& type, const std::string& field) {
  for (auto& o : objects) {
    if (o.contains("components"))
      for (auto& c : o["components"])
        if (c["type"] == type && c.erase(field) == 1) return true;
    if (o.contains("children") && DropField(o["children"], type, field)) return true;
  }
  return false;
}

struct Case {
  int map;
  const char* object;
  const char* type;
  const char* field;
};

TEST(SceneData, AMapWithoutARequiredReferenceFailsToLoadNamingFileObjectAndField) {
  const std::vector<Case> cases = {
      {1, "Tutorial", "FirstMapTutorialController", "_treePosition"},
      {2, "Tutorial", "SecondMapTutorialController", "_wayPoints"},
      {1, "Managers/GameManager", "GameManager", "_uiManager"},
      {3, "Managers/SaveDataManager", "MoneySaveDataHandler", "_orderController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    engine::testing::TempFolder dir;
    const fs::path content = dir.path() / "content";
    fs::copy(WF_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path map = content / "scenes" / ("map" + std::to_string(c.map) + ".json");
    Json scene = Json::parse(std::ifstream(map));
    ASSERT_TRUE(DropField(scene["objects"], c.type, c.field));
    std::ofstream(map) << scene.dump();
    // A save file that starts the player on that map.
    fs::create_directories(dir.path() / "data");
    Json record = {{"_moneyCount", 5000}, {"_completedOrdersByMapCount", Json::array()}};
    for (int m = 1; m < c.map; ++m) record["_completedOrdersByMapCount"].push_back(3);
    std::ofstream(dir.path() / "data" / "sd.json") << record.dump();

    const std::string contentDir = content.string(), dataDir = (dir.path() / "data").string();
    std::vector<const char*> argv{
        "wirefield-sim", "--content", contentDir.c_str(), "--data-dir", dataDir.c_str(), "--frames", "120"};
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunSim(static_cast<int>(argv.size()), argv.data(), out, err), 3);
    const std::string message = err.str();
    EXPECT_NE(message.find("map" + std::to_string(c.map) + ".json: object '" + c.object + "', component " +
                           c.type + ", field '" + c.field + "'"),
              std::string::npos)
        << message;
  }
}

}  // namespace
