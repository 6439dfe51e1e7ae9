// The player's progress file: stars against par, best costs and plays kept across runs beside the save
// file, cleared by starting over, and a damaged or hand-edited file that neither crashes the game nor
// is written over.
#include "game/persistence/player_progress.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/storage.h"
#include "engine/world.h"
#include "support/temp_folder.h"

namespace game {
namespace {

// A run of the game on a data folder: a fresh world, as a restart of the game makes one.
std::unique_ptr<engine::World> NewRun(const std::filesystem::path& dir) {
  engine::WorldConfig config;
  config.dataDir = dir;
  return std::make_unique<engine::World>(std::move(config));
}

struct StarCase {
  int cost, par, stars;
};

TEST(PlayerProgress, StarsAgainstPar) {
  for (const StarCase c : {StarCase{300, 300, 3}, StarCase{299, 300, 3}, StarCase{360, 300, 2},
                           StarCase{361, 300, 1}, StarCase{5000, 300, 1}, StarCase{0, 300, 3},
                           StarCase{700, 0, 1}})
    EXPECT_EQ(PlayerProgress::StarsFor(c.cost, c.par), c.stars) << c.cost << " against " << c.par;
}

TEST(PlayerProgress, BestCostsStarsAndPlaysSurviveARestartAndStartOverClearsThem) {
  engine::testing::TempFolder dir;
  {
    auto world = NewRun(dir.path());
    PlayerProgress& p = PlayerProgress::Of(*world);
    p.EnterMap(*world, 1, true);
    p.AddOrderCost(*world, 1, 300);
    p.AddOrderCost(*world, 1, 450);
    const MapResult first = p.CompleteMap(*world, 1, 700);
    EXPECT_EQ(first.cost, 750);
    EXPECT_EQ(first.stars, 2);
    EXPECT_TRUE(first.newBest);
    // A dearer second play keeps the best cost; a resumed map goes on counting what was kept.
    p.EnterMap(*world, 1, true);
    p.AddOrderCost(*world, 1, 900);
    EXPECT_FALSE(p.CompleteMap(*world, 1, 700).newBest);
    p.EnterMap(*world, 3, true);
    p.AddOrderCost(*world, 3, 600);
    p.MarkLessonSeen(*world, "dead_end");
  }
  {
    auto world = NewRun(dir.path());
    PlayerProgress& p = PlayerProgress::Of(*world);
    EXPECT_EQ(p.Map(1).bestCost, 750);
    EXPECT_EQ(p.Map(1).stars, 2);
    EXPECT_EQ(p.Map(1).plays, 2);
    EXPECT_TRUE(p.Map(3).reached);
    EXPECT_EQ(p.Map(3).bestCost, -1);
    EXPECT_TRUE(p.LessonSeen("dead_end"));
    p.EnterMap(*world, 3, false);
    EXPECT_EQ(p.RunningCost(3), 600);
    p.AddOrderCost(*world, 3, 300);
    const MapResult beaten = p.CompleteMap(*world, 3, 1000);
    EXPECT_TRUE(beaten.beatPar);
    EXPECT_EQ(beaten.stars, 3);
    p.StartOver(*world);
  }
  auto world = NewRun(dir.path());
  PlayerProgress& p = PlayerProgress::Of(*world);
  for (int map = 1; map <= PlayerProgress::kMaps; ++map) {
    EXPECT_FALSE(p.Map(map).reached) << map;
    EXPECT_EQ(p.Map(map).bestCost, -1) << map;
  }
  EXPECT_FALSE(p.LessonSeen("dead_end"));
  // The save file is not this file's business.
  EXPECT_FALSE(world->storage().Exists("sd.json"));
}

TEST(PlayerProgress, ADamagedFileIsSetAsideAndValuesOutOfRangeAreDropped) {
  struct Case {
    const char* name;
    const char* text;
    bool setAside;
  };
  for (const Case c : {Case{"NotJson", "{\"version\": 1, \"maps\": [", true}, Case{"Binary", "\x01\x02\xff", true},
                       Case{"OtherVersion", "{\"version\": 7}", true}, Case{"NotAnObject", "[1, 2, 3]", true},
                       Case{"HandEdited",
                            R"({"version": 1, "maps": [{"reached": true, "bestCost": -40, "stars": 9, "plays": 2},
                                 "x", {"bestCost": 1e30}], "running": {"map": 12, "cost": 5}, "lessons": [3, "seen"]})",
                            false}}) {
    SCOPED_TRACE(c.name);
    engine::testing::TempFolder dir;
    engine::Storage(dir.path()).Write(PlayerProgress::kFileName, c.text);
    auto world = NewRun(dir.path());
    PlayerProgress& p = PlayerProgress::Of(*world);
    EXPECT_EQ(world->storage().Exists(std::string(PlayerProgress::kFileName) + ".damaged"), c.setAside);
    EXPECT_EQ(p.Map(1).stars, 0);
    EXPECT_EQ(p.Map(1).bestCost, -1);
    EXPECT_EQ(p.Map(3).bestCost, -1);
    EXPECT_EQ(p.RunningCost(12), 0);
    if (!c.setAside) {
      EXPECT_TRUE(p.Map(1).reached);
      EXPECT_EQ(p.Map(1).plays, 2);
      EXPECT_TRUE(p.LessonSeen("seen"));
    }
    // The game goes on and the next change writes a sound file.
    p.AddOrderCost(*world, 2, 100);
    EXPECT_TRUE(PlayerProgress().Parse(*world->storage().Read(PlayerProgress::kFileName)));
  }
}

}  // namespace
}  // namespace game
