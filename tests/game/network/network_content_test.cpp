// The shipped maps' power network: each map, brought up by the game itself, has its stations set up
// with their IDs and ready, a station for every colour its houses need, and a pole pool that hands out
// poles of the asked colour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/data/content_pack.h"
#include "engine/physics/collider.h"
#include "game/economy/building.h"
#include "game/flow/scene_loader.h"
#include "network_world.h"

namespace network_test {
namespace {

namespace fs = std::filesystem;

class ShippedMaps : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dataDir_ = fs::temp_directory_path() / ("wf-network-content-" + std::to_string(::getpid()));
    pack_ = engine::LoadContentPack(WF_CONTENT_DIR);
    world_ = std::make_unique<engine::World>(engine::MakeWorldConfig(pack_, &Registry(), dataDir_, 1));
  }
  void TearDown() override {
    world_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }

  // Steps until `map` is the active scene and the loader is idle.
  bool RunUntilActive(int map) {
    game::SceneLoader* loader = game::SceneLoader::Instance(*world_);
    for (int i = 0; i < 240 && loader; ++i) {
      world_->Step();
      engine::Scene* active = world_->scenes().activeScene();
      if (active && active->buildIndex() == map && !loader->isChanging()) return true;
    }
    return false;
  }
  // Boots the start scene, which brings up map 1, then has the loader bring up `map`.
  bool BringUp(int map) {
    if (!world_->scenes().LoadSceneNow(0) || !RunUntilActive(1)) return false;
    if (map == 1) return true;
    game::SceneLoader::Instance(*world_)->LoadScene(map);
    return RunUntilActive(map);
  }

  fs::path dataDir_;
  engine::ContentPack pack_;
  std::unique_ptr<engine::World> world_;
};

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMaps, testing::Range(1, 6),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Map" + std::to_string(info.param);
                         });

TEST_P(ShippedMaps, StationsAreSetUpAtMapStartAndCoverEveryHouseColour) {
  ASSERT_TRUE(BringUp(GetParam()));
  auto managers = world_->FindObjectsOfType<game::ElectricStationsManager>(true);
  ASSERT_EQ(managers.size(), 1u);
  game::ElectricStationsManager& manager = *managers[0];
  ASSERT_TRUE(manager.IsInit());
  ASSERT_FALSE(manager.Stations().empty());
  ASSERT_LE(manager.Stations().size(), 10u);
  std::set<PoleType> stationColours;
  for (std::size_t i = 0; i < manager.Stations().size(); ++i) {
    game::ElectricStation* station = manager.Stations()[i];
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->IsInit());
    EXPECT_EQ(station->ID(), static_cast<int>(i) - 10);
    EXPECT_TRUE(station->CanPlacePoles()) << station->object().Path();
    EXPECT_NE(station->Target(), nullptr);
    EXPECT_EQ(station->Targets().size(), 2u);
    stationColours.insert(station->PoleType());
  }
  for (game::Building* b : world_->FindObjectsOfType<game::Building>(true))
    EXPECT_TRUE(stationColours.count(b->PoleType())) << b->object().Path() << " has no station of its colour";
  game::ElectricPolePool* pool = manager.Pool();
  ASSERT_NE(pool, nullptr);
  ASSERT_TRUE(pool->IsInit());
  for (InteractionMode mode :
       {InteractionMode::YellowPolePlant, InteractionMode::BluePolePlant, InteractionMode::RedPolePlant}) {
    game::ElectricPole* pole = pool->GetPole(mode);
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(static_cast<int>(pole->PoleType()), static_cast<int>(mode));
    EXPECT_EQ(pole->LineRenderers().size(), 2u);
    EXPECT_EQ(pole->Targets().size(), 2u);
    // The touch collider sits on the mesh, so that hiding the mesh of an attached pole takes it away.
    std::vector<engine::Collider*> colliders;
    pole->object().GetComponentsInChildren<engine::Collider>(colliders, true);
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->object().name(), "Mesh");
    EXPECT_EQ(colliders[0]->object().parent(), &pole->object());
  }
}

}  // namespace
}  // namespace network_test
