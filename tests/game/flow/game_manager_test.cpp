// A map's set-up and its progression: the map sequence, restart, inert maps, maps with nothing to do.
#include "game/flow/game_manager.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/economy/building.h"
#include "game/economy/order_controller.h"

namespace flow_test {
namespace {

using engine::Handle;
using engine::Object;
using engine::Scene;
using game::GameManager;
using game::OrderController;

struct MapLayout {
  int openOrders = 1;
  int doneOrders = 0;  // completed on an earlier visit
  bool orderController = true;
};

/// "Managers" with the game manager and the order controller, and one house per order.
TestWorld::Build Map(int index, MapLayout layout = {}, std::map<int, int>* builds = nullptr) {
  return [=](Scene& s) {
    if (builds) ++(*builds)[index];
    Object* managers = s.CreateRoot("Managers");
    auto* gm = managers->CreateChild("GameManager")->AddComponent<GameManager>();
    auto* oc = managers->CreateChild("OrderController")->AddComponent<OrderController>();
    engine::Json orders = engine::Json::array();
    for (int k = 0; k < layout.openOrders + layout.doneOrders; ++k) {
      std::string house = "House" + std::to_string(k);
      s.CreateRoot(house)->AddComponent<game::Building>();
      orders.push_back({{"_buildingsToPower", {house}}, {"_winMoney", 100}});
    }
    SetSceneField(*oc, "_orders", orders);
    for (int k = 0; k < layout.doneOrders; ++k) oc->Orders()[k].SetIsCompleted(true);
    SetSceneField(*gm, "_mapIndex", index);
    if (layout.orderController) SetSceneField(*gm, "_orderController", "Managers/OrderController");
  };
}

std::vector<TestWorld::Build> Game(std::vector<MapLayout> layouts, std::map<int, int>* builds = nullptr) {
  std::vector<TestWorld::Build> list{BuildStartScene};
  for (std::size_t i = 0; i < layouts.size(); ++i)
    list.push_back(Map(static_cast<int>(i) + 1, layouts[i], builds));
  return list;
}

GameManager* CurrentManager(TestWorld& w) { return w->FindObjectOfType<GameManager>(); }

/// Powers the current order's buildings, then presses "next order", as the player does.
void CompleteCurrentOrderAndGoOn(TestWorld& w) {
  auto* oc = w->FindObjectOfType<OrderController>();
  ASSERT_NE(oc, nullptr);
  ASSERT_NE(oc->CurrentOrder(), nullptr);
  for (game::Building* b : oc->CurrentOrder()->BuildingsToPower()) b->PowerBuilding(false);
  ASSERT_TRUE(oc->CurrentOrder()->IsCompleted());
  oc->GenerateNextOrder();
}

void Invoke(const char* operation, GameManager& gm) {
  ASSERT_TRUE(Registry().Find("GameManager")->Invoke(operation, gm)) << operation;
}

std::vector<int> Maps(std::initializer_list<int> list) { return list; }

// The sequence comes from the scene list and its loop start alone: another map is one more scene.
TEST(GameManager, FinishingEachMapWalksTheSequenceAndLoopsFromTheContentsLoopStart) {
  struct Case {
    int maps;
    int loopStart;
    std::vector<int> activated;
  };
  const std::vector<Case> cases = {
      {5, 3, {1, 2, 3, 4, 5, 3, 4, 5}},
      {6, 3, {1, 2, 3, 4, 5, 6, 3, 4}},
      {2, 1, {1, 2, 1, 2, 1, 2, 1, 2}},
      {3, 3, {1, 2, 3, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maps) + " maps looping from " + std::to_string(c.loopStart));
    TestWorld w(Game(std::vector<MapLayout>(static_cast<std::size_t>(c.maps))), &Registry(), 1.0 / 60.0,
                c.loopStart);
    FlowDriver d(w);
    d.Boot();
    ASSERT_TRUE(d.RunUntilIdle());
    for (int i = 0; i < 7; ++i) {
      ASSERT_EQ(CurrentManager(w)->mapIndex(), d.frames().back().active);
      CompleteCurrentOrderAndGoOn(w);
      ASSERT_TRUE(d.RunUntilIdle());
    }
    EXPECT_EQ(d.ActivatedMaps(), c.activated);
    EXPECT_EQ(d.MostMapsAtOnce(), 1u);
  }
}

TEST(GameManager, MapAsksForItsSuccessorOnce) {
  std::map<int, int> builds;
  TestWorld w(Game({{.openOrders = 2}, {}, {}}, &builds), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  auto* oc = w->FindObjectOfType<OrderController>();
  CompleteCurrentOrderAndGoOn(w);
  CompleteCurrentOrderAndGoOn(w);
  // The queue is empty now: asking again raises AllOrdersCompleted again, which nobody hears.
  oc->GenerateNextOrder();
  ASSERT_TRUE(d.RunUntilIdle());
  d.Steps(10);
  EXPECT_EQ(d.ActivatedMaps(), Maps({1, 2}));
  EXPECT_EQ(builds[2], 1);
}

TEST(GameManager, RestartReplacesTheMapWithAFreshCopy) {
  std::map<int, int> builds;
  TestWorld w(Game({{.openOrders = 2}, {}}, &builds), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  CompleteCurrentOrderAndGoOn(w);
  Handle<Object> oldManagers(w->scenes().GetSceneByBuildIndex(1)->Find("Managers"));
  GameManager* oldManager = CurrentManager(w);

  Invoke("RestartLevel", *oldManager);
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_FALSE(oldManagers);
  EXPECT_EQ(d.ActivatedMaps(), Maps({1, 1}));
  EXPECT_EQ(builds[1], 2);
  GameManager* fresh = CurrentManager(w);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->mapIndex(), 1);
  // The fresh map was set up: its first order is on offer again.
  auto* oc = w->FindObjectOfType<OrderController>();
  ASSERT_NE(oc->CurrentOrder(), nullptr);
  EXPECT_EQ(oc->CurrentOrder(), &oc->Orders()[0]);
}

struct NothingToDoCase {
  const char* name;
  MapLayout firstMap;
};
void PrintTo(const NothingToDoCase& c, std::ostream* os) { *os << c.name; }

class NothingToDo : public ::testing::TestWithParam<NothingToDoCase> {};

TEST_P(NothingToDo, MapAdvancesDuringSetUpExactlyOnce) {
  std::map<int, int> builds;
  TestWorld w(Game({GetParam().firstMap, {}, {}}, &builds), &Registry());
  FlowDriver d(w);
  d.Boot();
  // Map 1's set-up asks for map 2 while the first change is still finishing.
  ASSERT_TRUE(d.RunUntilIdle());
  d.Steps(10);
  EXPECT_EQ(d.ActivatedMaps(), Maps({1, 2}));
  EXPECT_EQ(builds[1], 1);
  EXPECT_EQ(builds[2], 1);
  EXPECT_EQ(builds[3], 0);
  EXPECT_EQ(d.MostMapsAtOnce(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, NothingToDo,
                         ::testing::Values(NothingToDoCase{"NoOrders", {.openOrders = 0}},
                                           NothingToDoCase{"AllCompletedBefore",
                                                           {.openOrders = 0, .doneOrders = 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameManager, MapWithoutSceneLoaderStaysInert) {
  // A map opened on its own, without the start scene: even one with nothing to do stays put.
  TestWorld w({Map(1, {.openOrders = 0}), Map(2)}, &Registry());
  ASSERT_EQ(game::SceneLoader::Instance(w.world()), nullptr);
  w->scenes().LoadSceneNow(1);
  w->scenes().LoadSceneNow(0);
  w.Steps(3);
  for (auto* oc : w->FindObjectsOfType<OrderController>()) EXPECT_EQ(oc->CurrentOrder(), nullptr);
  EXPECT_EQ(w->scenes().loadedScenes().size(), 3u);  // the two maps and the persistent scene
  GameManager* gm = w->FindObjectOfType<GameManager>();
  Invoke("LoadNextLevel", *gm);
  Invoke("RestartLevel", *gm);
  w.Steps(3);
  EXPECT_EQ(w->scenes().loadedScenes().size(), 3u);
}

TEST(GameManager, MissingOrderControllerStopsTheSetUpButTheButtonsStillWork) {
  TestWorld w(Game({{.orderController = false}, {}}), &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  d.Steps(10);
  EXPECT_EQ(d.ActivatedMaps(), Maps({1}));
  EXPECT_EQ(w->FindObjectOfType<OrderController>()->CurrentOrder(), nullptr);
  Invoke("LoadNextLevel", *CurrentManager(w));
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.ActivatedMaps(), Maps({1, 2}));
}

// Sits after the game manager in the map's hierarchy and in the default creation place, as the
// buildings do; it looks whether the map has already been set up when it is created.
class SetUpProbe : public engine::Component {
 public:
  bool setUpBeforeMe = true;

 protected:
  void Awake() override {
    auto* oc = world().FindObjectOfType<OrderController>();
    setUpBeforeMe = oc && oc->CurrentOrder() != nullptr;
  }
};

TEST(GameManager, SetUpRunsAfterTheCreationOfEveryOtherObject) {
  std::vector<TestWorld::Build> list = Game({{}});
  list[1] = [inner = list[1]](Scene& s) {
    inner(s);
    s.CreateRoot("Late")->AddComponent<SetUpProbe>();
  };
  TestWorld w(list, &Registry());
  FlowDriver d(w);
  d.Boot();
  ASSERT_TRUE(d.RunUntilIdle());
  auto* probe = w->FindObjectOfType<SetUpProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->setUpBeforeMe);
  EXPECT_NE(w->FindObjectOfType<OrderController>()->CurrentOrder(), nullptr);
}

}  // namespace
}  // namespace flow_test
