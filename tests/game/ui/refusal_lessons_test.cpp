// The lessons of the later maps: the first refused release or press of each kind on maps 3 to 5 explains
// itself in the caption panel, once; the lessons seen are kept across runs, and maps 1 and 2 (whose
// tutorials own the caption) teach none.
#include "game/ui/refusal_lessons.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/scene_reader.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/persistence/player_progress.h"
#include "support/game_scene_fields.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using Json = nlohmann::json;

// One map with the lessons and a caption panel, on the data folder `dir`.
struct LessonMap {
  LessonMap(const std::filesystem::path& dir, int map) {
    doc = Json::parse(R"({"objects": [
      {"name": "Lessons", "components": [{"type": "RefusalLessons", "_caption": "Caption"}]},
      {"name": "Caption", "components": [{"type": "TutorialTextPanel", "_panel": "Caption/Panel"}],
       "children": [{"name": "Panel", "children": [{"name": "Line", "components": [{"type": "Text"}]}]}]}]})");
    doc["objects"][0]["components"][0]["_mapIndex"] = map;
    engine::WorldConfig config;
    config.registry = &testing_support::Registry();
    config.dataDir = dir;
    config.sceneList = {"map"};
    config.sceneBuilder = [this](int, const std::string&, engine::Scene& s) {
      engine::ReadScene(s.world(), doc, "lessons_test_map", s);
    };
    world = std::make_unique<engine::World>(std::move(config));
    scene = world->scenes().LoadSceneNow(0);
    RefusalLessons::LessonShown.Subscribe(owner, [this](std::string code) { shown.push_back(code); });
  }
  bool CaptionUp() { return scene->Find("Caption/Panel")->activeSelf(); }
  std::string Caption() { return scene->Find("Caption/Panel/Line")->GetComponent<engine::Text>()->text(); }
  void Tell(RefusalReason reason, RefusalPhase phase) { MoveRefusal::Explained.Raise({reason, phase, {}}); }

  Json doc;
  std::unique_ptr<engine::World> world;
  engine::Scene* scene = nullptr;
  engine::Lifetime owner;
  std::vector<std::string> shown;
};

TEST(RefusalLessons, EachKindIsTaughtOnceOnTheLaterMapsAndKeptAsSeen) {
  engine::testing::TempFolder dir;
  {
    LessonMap m(dir.path(), 3);
    EXPECT_FALSE(m.CaptionUp());
    // A drag's passing reasons teach nothing; the release that is refused does.
    m.Tell(RefusalReason::kWater, RefusalPhase::kDrag);
    EXPECT_FALSE(m.CaptionUp());
    m.Tell(RefusalReason::kWater, RefusalPhase::kRelease);
    EXPECT_TRUE(m.CaptionUp());
    EXPECT_EQ(m.Caption(), RefusalLessons::LessonFor(RefusalReason::kWater));
    m.Tell(RefusalReason::kWater, RefusalPhase::kRelease);
    m.Tell(RefusalReason::kStationUsed, RefusalPhase::kPress);
    EXPECT_EQ(m.Caption(), RefusalLessons::LessonFor(RefusalReason::kStationUsed));
    EXPECT_EQ(m.shown, (std::vector<std::string>{"water", "station_used"}));
    // The lesson goes after its time.
    for (int i = 0; i < static_cast<int>(RefusalLessons::kShowSeconds * 60) + 2; ++i) m.world->Step();
    EXPECT_FALSE(m.CaptionUp());
  }
  {
    // The next run, on map 5: what was taught stays taught, the rest is new.
    LessonMap m(dir.path(), 5);
    m.Tell(RefusalReason::kWater, RefusalPhase::kRelease);
    m.Tell(RefusalReason::kStationUsed, RefusalPhase::kPress);
    EXPECT_FALSE(m.CaptionUp());
    m.Tell(RefusalReason::kTree, RefusalPhase::kRelease);
    EXPECT_EQ(m.shown, std::vector<std::string>{"tree"});
    EXPECT_TRUE(PlayerProgress::Of(*m.world).LessonSeen(RefusalLessons::KeyFor(RefusalReason::kTree)));
  }
  engine::testing::TempFolder fresh;
  LessonMap first(fresh.path(), 2);
  first.Tell(RefusalReason::kTree, RefusalPhase::kRelease);
  EXPECT_FALSE(first.CaptionUp());
  EXPECT_TRUE(first.shown.empty());
}

}  // namespace
}  // namespace game
