// The check's proof that every order can be completed: small hand-made maps, put in place of map 3 in a
// copy of the shipped content, solved from a new game started on them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "map_check.h"
#include "map_solvable.h"
#include "scene_writer.h"
#include "support/temp_folder.h"

namespace author {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  const char* description;  // the map's stations, houses, orders and obstacles
  const char* fault;        // the start of the one fault, or "" for none
};

// A long narrow ground with the yellow station at its west end.
std::string Map(const char* rest) {
  return std::string(R"({"mapIndex": 3, "ground": [60, 12],
    "stations": [{"name": "S1", "colour": "yellow", "at": [-26, 0]}], )") +
         rest + "}";
}

TEST(AuthorSolvable, EveryOrderIsSolvedOrTheHouseNoRouteReachesIsNamedWithItsOrder) {
  const std::string near = Map(R"(
    "houses": [{"name": "H1", "colour": "yellow", "at": [-21, 1]}, {"name": "H2", "colour": "yellow", "at": [-20, -3]}],
    "orders": [{"houses": ["H1"], "reward": 500}, {"houses": ["H2"], "reward": 500}])");
  // 47 units out: beyond what ten yellow poles reach (30).
  const std::string far = Map(R"(
    "houses": [{"name": "H1", "colour": "yellow", "at": [-21, 1]}, {"name": "H2", "colour": "yellow", "at": [21, 0]}],
    "orders": [{"houses": ["H1"], "reward": 500}, {"houses": ["H2"], "reward": 500}])");
  // The station on an island: water all round, wider than a yellow pole reaches (3) from any spot on it.
  const std::string island = Map(R"(
    "houses": [{"name": "H1", "colour": "yellow", "at": [-17, 0]}],
    "orders": [{"houses": ["H1"], "reward": 500}],
    "rivers": [{"name": "W", "at": [-28.9, 0], "size": [2.2, 12]},
               {"name": "E", "at": [-22.2, 0], "size": [4, 12]},
               {"name": "N", "at": [-26, 3.9], "size": [3.6, 4.2]},
               {"name": "S", "at": [-26, -3.9], "size": [3.6, 4.2]}])");
  const std::string blueHouse = Map(R"(
    "houses": [{"name": "H1", "colour": "blue", "at": [-22, 0]}],
    "orders": [{"houses": ["H1"], "reward": 500}])");
  const std::vector<Case> cases = {
      {"two near houses", near.c_str(), ""},
      {"a chain too long for yellow", far.c_str(), "t.json: H2: no route reaches it (order 2, "},
      {"a station on an island", island.c_str(), "t.json: H1: no route reaches it (order 1, "},
      {"a blue house and only yellow", blueHouse.c_str(), "t.json: H1: no route reaches it (order 1, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder dir;
    const fs::path content = dir.path() / "content";
    fs::copy(WF_CONTENT_DIR, content, fs::copy_options::recursive);
    const MapDescription d = ParseDescription(OrderedJson::parse(c.description), "t.json");
    const ContentPaths paths{content};
    std::ofstream(paths.ScenePath(d), std::ios::binary | std::ios::trunc)
        << SceneText(BuildScene(d, paths.PiecesDir()));
    const std::vector<std::string> faults = CheckSolvable(d, paths);
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(faults, std::vector<std::string>{});
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
      EXPECT_EQ(faults[0].back(), ')') << faults[0];
    }
  }
}

}  // namespace
}  // namespace author
