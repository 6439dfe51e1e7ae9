// The game manager's set-up step that brings the stations up: once, without saved flags, before the
// first order is generated, on a map that has no save manager to do it first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/data/content_pack.h"
#include "game/economy/order_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/scene_loader.h"
#include "network_world.h"

namespace network_test {
namespace {

namespace fs = std::filesystem;

// Scene 0: the scene loader. Scene 1: a map with a game manager, an order controller, one house, a
// yellow station and the network managers.
void BuildStart(engine::Scene& s) {
  engine::Object* root = s.CreateRoot("SceneLoader");
  auto* loader = root->AddComponent<game::SceneLoader>();
  root->CreateChild("LoadingScreen")->SetActive(false);
  // The field names its object by scene path, so the child must already exist.
  SetSceneField(*loader, "_loadingScreen", "SceneLoader/LoadingScreen");
}

void BuildMap(engine::Scene& s) {
  engine::World& world = s.world();
  engine::Object* house = s.CreateRoot("House");
  house->CreateChild("Target");
  house->AddComponent<game::Building>();
  engine::Object* stations = s.CreateRoot("Stations");
  // The copy is not renamed, so the field paths below rely on the template's own name being
  // Station.
  engine::Object* station =
      world.templates().Instantiate(world.templates().Get("electric_station"), &stations->transform());
  auto* component = station->AddComponent<game::ElectricStation>();
  engine::Object* managers = s.CreateRoot("Managers");
  auto* pool = managers->CreateChild("Pool")->AddComponent<game::ElectricPolePool>();
  auto* manager = managers->CreateChild("StationManager")->AddComponent<game::ElectricStationsManager>();
  auto* orders = managers->CreateChild("Orders")->AddComponent<game::OrderController>();
  auto* gm = managers->CreateChild("GameManager")->AddComponent<game::GameManager>();
  // References are set last, once every object they name has been created.
  SetSceneField(*component, "_targets", {"Stations/Station/Targets/Left", "Stations/Station/Targets/Right"});
  SetSceneField(*pool, "_yellowPole", "template:yellow_pole");
  SetSceneField(*pool, "_bluePole", "template:blue_pole");
  SetSceneField(*pool, "_redPole", "template:red_pole");
  SetSceneField(*pool, "_stationManager", "Managers/StationManager");
  SetSceneField(*manager, "_electricStations", {"Stations/Station"});
  SetSceneField(*manager, "_pool", "Managers/Pool");
  SetSceneField(*orders, "_orders", {{{"_buildingsToPower", {"House"}}, {"_winMoney", 500}}});
  // Must match the map's place in sceneList: index 0 is the loader scene, 1 is this one.
  SetSceneField(*gm, "_mapIndex", 1);
  SetSceneField(*gm, "_orderController", "Managers/Orders");
  SetSceneField(*gm, "_electricStationsManager", "Managers/StationManager");
}

TEST(GameManagerStations, TheStationsAreReadyWithTheirIdsOnceTheMapIsUp) {
  engine::ContentPack pack = engine::LoadContentPack(WF_CONTENT_DIR);
  // The process ID keeps test processes that run at the same time out of each other's data.
  fs::path data = fs::temp_directory_path() / ("wf-gm-stations-" + std::to_string(::getpid()));
  engine::WorldConfig config = engine::MakeWorldConfig(pack, &Registry(), data, 1);
  config.sceneList = {"start", "map"};
  config.sceneBuilder = [](int index, const std::string&, engine::Scene& s) {
    index == 0 ? BuildStart(s) : BuildMap(s);
  };
  auto world = std::make_unique<engine::World>(std::move(config));
  // Only the start scene is loaded here; the map comes from the loader's own work during the steps
  // below.
  ASSERT_NE(world->scenes().LoadSceneNow(0), nullptr);
  game::ElectricStationsManager* manager = nullptr;
  // The loop ends on the first step after which the map's manager can be found, so the checks
  // below require set-up to be finished in that same step. The limit of 120 keeps a failed load
  // from hanging the test.
  for (int i = 0; i < 120 && !manager; ++i) {
    world->Step();
    manager = world->FindObjectOfType<game::ElectricStationsManager>();
  }
  ASSERT_NE(manager, nullptr);
  // The test itself makes no call to InitStations, so the set-up seen here was done by the scene's
  // own components.
  EXPECT_TRUE(manager->IsInit());
  ASSERT_EQ(manager->Stations().size(), 1u);
  EXPECT_EQ(manager->Stations()[0]->ID(), -10);
  EXPECT_TRUE(manager->Stations()[0]->CanPlacePoles());
  EXPECT_TRUE(manager->Pool()->IsInit());
  // The test generates no order either, so one in place shows that the start of the map went on to
  // do it.
  EXPECT_NE(world->FindObjectOfType<game::OrderController>()->CurrentOrder(), nullptr);
  // The world goes before its data folder, and the error_code overload makes a failed removal
  // silent instead of throwing.
  world.reset();
  std::error_code ec;
  fs::remove_all(data, ec);
}

}  // namespace
}  // namespace network_test
