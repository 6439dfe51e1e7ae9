// The map authoring tool: a description always gives the same scene file, its forests keep clear of
// what they must, every broken description is refused with a message naming the place, and every
// shipped map passes the check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "map_check.h"
#include "map_layout.h"
#include "scene_writer.h"
#include "support/temp_folder.h"

namespace author {
namespace {

const std::filesystem::path kContent = WF_CONTENT_DIR;

// A small sound map; cases below break one part of it.
OrderedJson SmallMap() {
  // The broken cases below point into this text by index and name, so a part moved here can change
  // their answers. The river, centred on z = -6 and 3.2 deep, covers z from -7.6 to -4.4.
  return OrderedJson::parse(R"({
    "mapIndex": 3,
    "ground": [30, 30],
    "stations": [{"name": "S1", "colour": "yellow", "at": [0, 0]}],
    "houses": [{"name": "H1", "colour": "yellow", "at": [6, 6]}, {"name": "H2", "colour": "blue", "at": [-6, 6]}],
    "orders": [{"houses": ["H1"], "reward": 500}, {"houses": ["H2"], "reward": 700}],
    "rivers": [{"name": "R1", "at": [0, -6], "size": [30, 3.2]}],
    "rocks": [{"name": "K1", "at": [8, -1]}],
    "trees": [{"name": "Tree1", "at": [3, 3]}],
    "forests": [{"min": [-14, 8], "max": [14, 14], "spacing": 1.4, "density": 0.9, "seed": 7}],
    "clearings": [{"from": [0, 8], "to": [0, 14], "width": 3}]
  })");
}

// The first fault of a description: from reading it, or from its layout; empty when there is none.
std::string FirstFault(const OrderedJson& json) {
  // Reading throws at its first error, so the layout is checked only for a description that was
  // read whole. An exception other than AuthorError is not caught and fails the test.
  try {
    MapDescription d = ParseDescription(json, "t.json");
    std::vector<std::string> faults = CheckLayout(d, GrowTrees(d));
    return faults.empty() ? std::string() : faults.front();
  } catch (const AuthorError& e) {
    return e.what();
  }
}

TEST(Author, TheSameDescriptionAndSeedGiveTheSameBytesAndAnotherSeedOtherTrees) {
  const MapDescription d = ParseDescription(SmallMap(), "t.json");
  const std::string once = SceneText(BuildScene(d, kContent / "maps" / "pieces"));
  // The description is parsed again, not reused, so the comparison covers reading as well as
  // building.
  const std::string twice =
      SceneText(BuildScene(ParseDescription(SmallMap(), "t.json"), kContent / "maps" / "pieces"));
  EXPECT_EQ(once, twice);

  OrderedJson reseeded = SmallMap();
  reseeded["forests"][0]["seed"] = 8;
  const std::vector<Tree> a = GrowTrees(d), b = GrowTrees(ParseDescription(reseeded, "t.json"));
  // The hand-placed Tree1 counts too, so more than 20 here means the forest itself grew.
  ASSERT_GT(a.size(), 20u);
  // Differing counts settle it; positions are compared only when the counts are equal, which keeps
  // b[i] in range.
  bool differs = a.size() != b.size();
  for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].at != b[i].at;
  EXPECT_TRUE(differs);
}

TEST(Author, ForestTreesKeepClearOfHousesStationsWaterRocksClearingsAndOneAnother) {
  OrderedJson json = SmallMap();
  // The forest now spans all but a one-unit rim of the 30 by 30 ground, so the station, houses,
  // river and rock all lie where trees would grow.
  json["forests"][0] =
      OrderedJson::parse(R"({"min": [-14, -14], "max": [14, 14], "spacing": 1.2, "seed": 3})");
  const MapDescription d = ParseDescription(json, "t.json");
  const std::vector<Tree> trees = GrowTrees(d);
  ASSERT_GT(trees.size(), 100u);
  EXPECT_EQ(trees[0].name, "Tree1");
  EXPECT_TRUE(CheckLayout(d, trees).empty());
  // Index 0 is the hand-placed Tree1; the grown trees follow and carry on its numbering, so index
  // 1 is Tree2.
  for (std::size_t i = 1; i < trees.size(); ++i) {
    const engine::Vec2 p = trees[i].at;
    SCOPED_TRACE(trees[i].name);
    EXPECT_EQ(trees[i].name, "Tree" + std::to_string(i + 1));
    // Distances run from the edge of the box to the tree's centre, so half a tree's width is added
    // each time. Houses and stations also get the description's clearance; the river and rocks
    // below do not.
    EXPECT_GE(Around(d.houses[0].at, kHouseHalf).DistanceTo(p), d.clearance + kTreeHalf.x);
    EXPECT_GE(Around(d.stations[0].at, kStationHalf).DistanceTo(p), d.clearance + kTreeHalf.x);
    EXPECT_GE(Around(d.rivers[0].at, d.rivers[0].size * 0.5f).DistanceTo(p), kTreeHalf.x);
    EXPECT_GE(Around(d.rocks[0].at, kRockHalf).DistanceTo(p), kTreeHalf.x);
    // The y of a Vec2 holds the map's z here. The clearing runs along x = 0 from z = 8 to 14 and
    // is 3 wide, so a tree's centre must stay 1.5 plus half a tree from its middle line.
    if (p.y >= 8 && p.y <= 14) {
      EXPECT_GE(std::abs(p.x), 1.5f + kTreeHalf.x);
    }
    for (std::size_t j = 0; j < i; ++j)
      ASSERT_GE(std::hypot(p.x - trees[j].at.x, p.y - trees[j].at.y),
                1.2f - 0.01f);  // positions are rounded to 0.01
  }
}

TEST(Author, BrokenDescriptionsAreRefusedWithTheirPlaceAndWhatIsWrong) {
  struct Case {
    const char* pointer;  // the part of the small map that is replaced
    const char* value;
    const char* message;
  };
  // Messages are compared whole. The ground reaches from -15 to 15, so H2 at x = -14.5 sticks out
  // over the edge though its centre is still on it.
  const Case cases[] = {
      {"/colour", "\"red\"", "t.json: unknown key 'colour'"},
      {"/mapIndex", "0", "t.json: 'mapIndex' must be 1 or more"},
      {"/houses/0/colour", "\"green\"", "t.json: houses[0] 'H1': 'colour' must be yellow, blue or red"},
      {"/houses/1/at", "[1]", "t.json: houses[1] 'H2': 'at' must be [x, z]"},
      {"/houses/0/name", "\"A/B\"", "t.json: houses[0] 'A/B': 'name' must be a non-empty name without '/'"},
      {"/orders/0/houses", "[]", "t.json: orders[0]: an order needs at least one house"},
      {"/orders/0/reward", "0", "t.json: orders[0]: 'reward' must be positive"},
      {"/orders/1/houses", "[\"H9\"]", "t.json: orders[1]: house 'H9' is not on the map"},
      {"/orders/1/houses", "[\"H1\", \"H2\"]", "t.json: orders[1]: house 'H1' is already in an order"},
      {"/orders/1/stations", "[\"S9\"]", "t.json: orders[1]: station 'S9' is not on the map"},
      {"/orders/1", "{\"houses\": [\"H1\"], \"reward\": 5}",
       "t.json: orders[1]: house 'H1' is already in an order"},
      {"/houses/1/at", "[-14.5, 6]", "t.json: house 'H2': not on the ground"},
      {"/houses/0/at", "[8, -0.5]", "t.json: house 'H1': overlaps rock 'K1'"},
      {"/rocks/0/name", "\"H1\"", "t.json: rock 'H1': the name is taken by a house"},
      {"/trees/0/at", "[0.5, 0.5]", "t.json: station 'S1': overlaps tree 'Tree1'"},
      {"/rivers/0/size", "[30, 0]", "t.json: rivers[0] 'R1': 'size' must be positive"},
      {"/forests/0/density", "1.5", "t.json: forests[0]: 'density' must lie in (0, 1]"},
      {"/forests/0/spacing", "0.5", "t.json: forests[0]: 'spacing' must be at least 0.9, a tree's width"},
      {"/forests/0/max", "[-20, 14]", "t.json: forests[0]: 'max' must lie beyond 'min' on both axes"},
      {"/clearings/0/width", "-1", "t.json: clearings[0]: 'width' must be positive"},
  };
  // The unbroken map must be faultless, or its own fault could come first and hide the one a case
  // expects.
  ASSERT_EQ(FirstFault(SmallMap()), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    OrderedJson json = SmallMap();
    // A pointer whose last key is absent creates it, which is how "/colour" and
    // "/orders/1/stations" add a member while the other cases overwrite one.
    json[OrderedJson::json_pointer(c.pointer)] = OrderedJson::parse(c.value);
    EXPECT_EQ(FirstFault(json), c.message);
  }
}

TEST(Author, TutorialValuesMustFillTheirPieceExactly) {
  const std::filesystem::path pieces = kContent / "maps" / "pieces";
  struct Case {
    const char* vars;
    const char* message;
  };
  // The match is checked both ways: a placeholder without a value and a value without a
  // placeholder are refused, and so is a key that belongs to the map, such as orders.
  const Case cases[] = {
      {"{}", "t.json: piece 'tutorial_first_map': no value for '$treeToCut'"},
      {R"({"treeToCut": "Trees/Tree1", "spare": 1})",
       "t.json: tutorial: 'spare' is used by no part of piece 'tutorial_first_map'"},
      {R"({"treeToCut": "Trees/Tree1", "orders": []})", "t.json: tutorial: 'orders' is the map's own value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vars);
    OrderedJson json = SmallMap();
    json["tutorial"] = {{"piece", "tutorial_first_map"}, {"vars", OrderedJson::parse(c.vars)}};
    std::string message;
    try {
      BuildScene(ParseDescription(json, "t.json"), pieces);
    } catch (const AuthorError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
  }
  OrderedJson json = SmallMap();
  json["tutorial"] = {{"piece", "no_such_piece"}};
  EXPECT_THROW(BuildScene(ParseDescription(json, "t.json"), pieces), AuthorError);
}

// Descriptions are content files: read under the game's rules, so a repeated key or a value nested
// beyond the game's limit is refused with its place, whatever the description would mean.
TEST(Author, DescriptionsAreReadUnderTheContentRules) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("wf-author-" + std::to_string(::getpid()) + ".json");
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {R"({"mapIndex": 1, "mapIndex": 2})", "d.json: bad JSON at line 1, column 17: the key \"mapIndex\" appears twice in one object"},
      {"{\"ground\": " + std::string(100, '[') + std::string(100, ']') + "}", "d.json: bad JSON at line 1, column 75: nesting deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << c.text;
    try {
      ReadDescription(file.string(), "d.json");
      ADD_FAILURE() << "read " << c.text;
    } catch (const AuthorError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  std::filesystem::remove(file);
}

// The layout and scene checks; that every order of the shipped maps is solved is proven by the optimised
// check in scripts/check-levels.sh (solving them under the sanitizers would take minutes).
// Each order's par is read from the file beside the description and lands in its scene entry; a file
// that does not give one positive whole cost per order is refused by name.
TEST(Author, TheParFileSetsEachOrdersParAndABrokenOneIsRefused) {
  engine::testing::TempFolder dir;
  dir.Put("map3.json", SmallMap().dump());
  std::filesystem::create_directories(dir.path() / "par");
  const std::string desc = (dir.path() / "map3.json").string();
  EXPECT_EQ(ReadDescription(desc, "maps/map3.json").orders[0].par, 0);
  std::ofstream(dir.path() / "par" / "map3.json") << R"({"orders": [300, 725]})";
  const MapDescription d = ReadDescription(desc, "maps/map3.json");
  ASSERT_EQ(d.orders.size(), 2u);
  EXPECT_EQ(d.orders[1].par, 725);
  const OrderedJson scene = BuildScene(d, kContent / "maps" / "pieces");
  EXPECT_NE(scene.dump().find("\"_par\":725"), std::string::npos);
  for (const char* broken : {R"({"orders": [300]})", R"({"orders": [300, -5]})", R"({"orders": [300, 7.5]})",
                             R"([300, 725])", "{"}) {
    SCOPED_TRACE(broken);
    std::ofstream(dir.path() / "par" / "map3.json", std::ios::trunc) << broken;
    try {
      ReadDescription(desc, "maps/map3.json");
      ADD_FAILURE() << "accepted";
    } catch (const AuthorError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("maps/par/map3.json: ", 0), 0u) << e.what();
    }
  }
}

TEST(Author, EveryShippedMapPassesTheCheck) {
  const ContentPaths paths{kContent};
  // Every description there is: a new map is checked without a change here.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "maps"))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  EXPECT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    const MapDescription d = ReadDescription(file.string(), paths.Label(file));
    EXPECT_EQ(CheckMap(d, paths), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace author
