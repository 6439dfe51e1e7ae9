// The shipped maps' orders: every order of every map can be played to the end through the map's own
// order-panel and win-screen buttons, powering the buildings it names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/data/content_pack.h"
#include "engine/register_engine_components.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/register_game_components.h"
#include "support/game_scene_fields.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using testing_support::Registry;

// A click of the button at `path`, through its onClick actions as the button itself runs them.
void Click(engine::Scene& scene, const std::string& path) {
  // An ASSERT in a helper returns from the helper alone, so after a failed click the calling test
  // runs on. Each check therefore prints the path, to tie later failures back to the button that
  // caused them.
  engine::Object* object = scene.Find(path);
  ASSERT_NE(object, nullptr) << path;
  auto* button = object->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << path;
  // With no actions the loop below would do nothing and the click would pass unnoticed, so an
  // unwired button has to fail here.
  ASSERT_FALSE(button->onClick().empty()) << path;
  for (const engine::ButtonAction& action : button->onClick()) {
    engine::Component* target = action.target.Get();
    ASSERT_NE(target, nullptr) << path;
    ASSERT_TRUE(target->type()->Invoke(action.operation, *target)) << path << " " << action.operation;
  }
}

// The parameter is the scene index handed to LoadSceneNow, so each map gets a fresh world and data
// folder.
class MapOrders : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Maps run in one process reuse the name, which works because TearDown removes the folder
    // after each.
    dataDir_ = fs::temp_directory_path() / ("wf-map-orders-" + std::to_string(::getpid()));
    pack_ = engine::LoadContentPack(WF_CONTENT_DIR);
    world_ = std::make_unique<engine::World>(engine::MakeWorldConfig(pack_, &Registry(), dataDir_, 1));
  }
  void TearDown() override {
    // The world goes first, so that nothing of it still uses the folder when it is deleted. The
    // error_code overload does not throw, so a failed removal does not fail the test.
    world_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }

  fs::path dataDir_;
  engine::ContentPack pack_;
  std::unique_ptr<engine::World> world_;
};

TEST_P(MapOrders, EveryOrderCompletesThroughItsBuildingsAndButtons) {
  // Opened without the start scene, the map's game manager stays inert: this test drives the orders.
  engine::Scene* scene = world_->scenes().LoadSceneNow(GetParam());
  ASSERT_NE(scene, nullptr);
  auto* controller = scene->Find("Managers/OrderController")->GetComponent<OrderController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_GE(controller->OrderCount(), 2);
  ASSERT_LE(controller->OrderCount(), 3);

  int rewards = 0;
  std::set<Building*> all;
  for (const Order& order : controller->Orders()) {
    EXPECT_GE(order.BuildingsToPower().size(), 1u);
    EXPECT_LE(order.BuildingsToPower().size(), 3u);
    EXPECT_GT(order.WinMoney(), 0);
    rewards += order.WinMoney();
    for (Building* b : order.BuildingsToPower()) {
      ASSERT_NE(b, nullptr);
      EXPECT_NE(b->Target(), nullptr) << b->object().Path();
      // A building shared by two orders would count towards both, so a waiting order could
      // complete and pay before its turn, and the sum checked at the end would no longer hold.
      EXPECT_TRUE(all.insert(b).second) << b->object().Path() << " belongs to two orders";
    }
  }

  MoneyStats::Of(*world_).SetMoney(5000);
  engine::Lifetime test;
  int allDone = 0;
  controller->AllOrdersCompleted.Subscribe(test, [&] { ++allDone; });
  controller->EnqueueOrders();
  // The first order is generated by hand. Later ones have to come from the Continue click at the
  // end of each pass, which the CurrentOrder check at the top of the next pass proves.
  controller->GenerateNextOrder();
  for (int i = 0; i < controller->OrderCount(); ++i) {
    SCOPED_TRACE("order " + std::to_string(i));
    ASSERT_EQ(controller->CurrentOrder(), &controller->Orders()[i]);
    Click(*scene, "UI/OrderPanel/BeginButton");
    for (Building* b : controller->CurrentOrder()->BuildingsToPower()) {
      EXPECT_TRUE(b->object().activeInHierarchy()) << b->object().Path();
      b->PowerBuilding(false);
      EXPECT_TRUE(b->object().FindChild("HomeLight")->activeSelf());
      EXPECT_FALSE(b->object().FindChild("BoltSign")->activeSelf());
    }
    EXPECT_TRUE(controller->Orders()[i].IsCompleted());
    Click(*scene, "UI/WinScreen/ContinueButton");
  }
  // The Continue click after the last order finds the queue empty, and that is what raises this
  // event, once.
  EXPECT_EQ(allDone, 1);
  EXPECT_EQ(MoneyStats::Of(*world_).CurrentMoney(), 5000 + rewards);
  EXPECT_EQ(controller->CompletedOrdersCount(), controller->OrderCount());
}

// The upper bound of Range is excluded, so this runs maps 1 to 5.
INSTANTIATE_TEST_SUITE_P(Maps, MapOrders, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "map" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace game
