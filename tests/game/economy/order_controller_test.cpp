// The order flow of a map: queueing, generation, progress, completion, rewards and the stored count.
#include "game/economy/order_controller.h"

#include <gtest/gtest.h>

#include "game/economy/order_world.h"

namespace game {
namespace {

using test_support::EventLog;
using test_support::OrderJson;
using test_support::OrderWorld;
using Events = std::vector<std::string>;

// Follows one order through its whole life, taking the log after each step so that every event is
// pinned to the call that raised it.
TEST(OrderFlow, ThreeBuildingOrderFromGenerationToCompletion) {
  OrderWorld w({.houses = 3, .orders = {OrderJson({0, 1, 2}, 700)}});
  MoneyStats::Of(w.world()).SetMoney(5000);
  MoneyStats::Of(w.world()).Charge(100);  // spent before the order: forgotten when it is generated
  OrderController& c = w.controller();
  // Created after the money is set up, so the events of SetMoney and Charge stay out of the first
  // comparison.
  EventLog log;
  log.WatchMoney();
  log.WatchController(c);

  // Queueing hides the buildings of the waiting orders but makes none of the orders current; that
  // is left to GenerateNextOrder.
  c.EnqueueOrders();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.house(i).activeSelf()) << i;
  EXPECT_EQ(c.CurrentOrder(), nullptr);
  EXPECT_EQ(c.OrderTarget(), nullptr);

  c.GenerateNextOrder();
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(0,3)", "OrderGenerated"}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.house(i).activeSelf()) << i;
  EXPECT_EQ(MoneyStats::Of(w.world()).MoneySpent(), 0);
  EXPECT_EQ(c.CurrentOrder(), &c.Orders()[0]);
  // The target is the object of the first building in the order's list, not that building's own
  // "Target" child.
  EXPECT_EQ(c.OrderTarget(), &w.house(0).transform());

  // Powered out of list order on purpose: progress counts how many are lit, whichever they are.
  w.building(1).PowerBuilding(false);
  w.building(0).PowerBuilding(false);
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(1,3)", "OrderUpdated(2,3)"}));
  EXPECT_EQ(c.CompletedOrdersCount(), 0);

  w.building(2).PowerBuilding(false);
  // The reward is paid before completion is announced: 5000 - 100 + 700 = 5600. The completed
  // count is still 0 inside the OrderCompleted listeners and reads 1 once the call has returned,
  // so a listener that wants this order included must add one.
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(3,3)", "PlayerPayed(700)", "MoneyCountUpdated(5600)",
                                "OrderCompleted[completed=0]"}));
  EXPECT_EQ(c.CompletedOrdersCount(), 1);
  EXPECT_TRUE(c.Orders()[0].IsCompleted());
  EXPECT_EQ(MoneyStats::Of(w.world()).MoneyEarned(), 700);
  EXPECT_EQ(w.OrdersComplete(), 1);

  c.GenerateNextOrder();
  EXPECT_EQ(log.Take(), (Events{"AllOrdersCompleted"}));
  EXPECT_EQ(c.CurrentOrder(), &c.Orders()[0]);  // keeps the last order
}

TEST(OrderFlow, OrdersArePlayedInTurnAndWaitingOnesStayHidden) {
  OrderWorld w({.houses = 3, .orders = {OrderJson({0}, 100), OrderJson({1, 2}, 200)}});
  OrderController& c = w.controller();
  EventLog log;
  log.WatchController(c);
  c.EnqueueOrders();
  c.GenerateNextOrder();
  EXPECT_TRUE(w.house(0).activeSelf());
  EXPECT_FALSE(w.house(1).activeSelf());
  EXPECT_FALSE(w.house(2).activeSelf());
  w.building(0).PowerBuilding(false);
  c.GenerateNextOrder();
  // No money is watched here, so the rewards leave no entries. The second order starts again at 0
  // of its own 2 buildings.
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(0,1)", "OrderGenerated", "OrderUpdated(1,1)",
                                "OrderCompleted[completed=0]", "OrderUpdated(0,2)", "OrderGenerated"}));
  EXPECT_EQ(c.OrderTarget(), &w.house(1).transform());
  // The finished order is no longer relayed.
  EXPECT_EQ(c.Orders()[0].OrderCompleted.ListenerCount(), 0u);
  // The controller drops its subscriptions to an order when it moves on. Were they kept, a
  // finished order could still pass its events on as if it were the current one.
  EXPECT_EQ(c.Orders()[0].OrderUpdated.ListenerCount(), 0u);
  EXPECT_EQ(c.OrderCount(), 2);
}

TEST(OrderFlow, EmptyQueueOnlyAnnouncesThatAllOrdersAreDone) {
  OrderWorld w({.houses = 0});
  MoneyStats::Of(w.world()).SetMoney(5000);
  MoneyStats::Of(w.world()).Charge(150);
  OrderController& c = w.controller();
  EventLog log;
  log.WatchController(c);
  c.EnqueueOrders();
  c.GenerateNextOrder();
  EXPECT_EQ(log.Take(), (Events{"AllOrdersCompleted"}));
  // Spending is reset when an order is generated, not by the call itself, so with an empty queue
  // the 150 remains.
  EXPECT_EQ(MoneyStats::Of(w.world()).MoneySpent(), 150);
  EXPECT_EQ(c.CurrentOrder(), nullptr);
  EXPECT_EQ(c.OrderCount(), 0);
}

// Restoring has a fixed order: mark the order completed, power its buildings silently, then fill
// the queue. EnqueueOrders leaves out what is already completed, so marking it later would queue
// and hide it again.
TEST(OrderFlow, RestoredCompletedOrderIsLitSilentlyAndNotQueued) {
  OrderWorld w({.houses = 2, .orders = {OrderJson({0}, 400), OrderJson({1}, 300)}});
  MoneyStats::Of(w.world()).SetMoney(5000);
  OrderController& c = w.controller();
  EventLog log;
  log.WatchMoney();
  log.WatchController(c);
  log.WatchBuilding(w.building(0));
  // What the completed-orders save handler does before the queue is filled.
  c.Orders()[0].SetIsCompleted(true);
  // Passing true lights the building without raising its event, so the order makes no progress and
  // pays no second reward. The log below has no entry for building 0, and the balance stays at
  // 5000.
  for (Building* b : c.Orders()[0].BuildingsToPower()) b->PowerBuilding(true);
  c.EnqueueOrders();
  c.GenerateNextOrder();

  EXPECT_TRUE(w.LightOn(0));
  EXPECT_FALSE(w.SignOn(0));
  EXPECT_TRUE(w.building(0).IsBeingPowered());
  EXPECT_TRUE(w.house(0).activeSelf());  // left as restored, not hidden
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(0,1)", "OrderGenerated"}));
  EXPECT_EQ(MoneyStats::Of(w.world()).CurrentMoney(), 5000);
  EXPECT_EQ(c.CurrentOrder(), &c.Orders()[1]);
  EXPECT_EQ(c.CompletedOrdersCount(), 1);

  c.Orders()[1].BuildingsToPower()[0]->PowerBuilding(false);
  c.GenerateNextOrder();
  // The restored order already counts, so the listener sees 1 here instead of 0. Only the second
  // reward is paid: 5000 + 300 = 5300.
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(1,1)", "PlayerPayed(300)", "MoneyCountUpdated(5300)",
                                "OrderCompleted[completed=1]", "AllOrdersCompleted"}));
}

TEST(OrderFlow, BuildingPoweredTwiceCountsOnce) {
  OrderWorld w({.houses = 2, .orders = {OrderJson({0, 1}, 100)}});
  OrderController& c = w.controller();
  c.EnqueueOrders();
  c.GenerateNextOrder();
  EventLog log;
  log.WatchController(c);
  log.WatchBuilding(w.building(0));
  w.building(0).PowerBuilding(false);
  // The order subscribed to the building first, at EnqueueOrders.
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(1,2)", "BuildingPowered(House0)"}));
  // Switched back by hand: a second power must not touch the light or the sign again.
  w.house(0).FindChild("HomeLight")->SetActive(false);
  // Light and sign are put into the state opposite to the powered one, so that any repeated
  // switching by the two calls below would be visible.
  w.house(0).FindChild("BoltSign")->SetActive(true);
  w.building(0).PowerBuilding(false);
  w.building(0).PowerBuilding(true);
  EXPECT_EQ(log.Take(), Events{});
  EXPECT_FALSE(w.LightOn(0));
  EXPECT_TRUE(w.SignOn(0));
  // Still 1 of 2. If the repeats were counted, the order would complete with House1 unlit.
  EXPECT_EQ(c.Orders()[0].OrderData().BuildingsPowered, 1);
  EXPECT_FALSE(c.Orders()[0].IsCompleted());
}

// A waiting order whose buildings all belong to an earlier order completes with it, paying at once
// with no listener, and completes again through the controller when its turn comes.
TEST(OrderFlow, OrderCompletedWhileWaitingPaysAgainWhenItsTurnComes) {
  OrderWorld w({.houses = 2, .orders = {OrderJson({0, 1}, 100), OrderJson({1}, 700)}});
  MoneyStats::Of(w.world()).SetMoney(5000);
  OrderController& c = w.controller();
  EventLog log;
  log.WatchMoney();
  log.WatchController(c);
  c.EnqueueOrders();
  c.GenerateNextOrder();
  w.building(0).PowerBuilding(false);
  w.building(1).PowerBuilding(false);
  EXPECT_EQ(log.Take(),
            (Events{"OrderUpdated(0,2)", "OrderGenerated", "OrderUpdated(1,2)", "OrderUpdated(2,2)",
                    "PlayerPayed(100)", "MoneyCountUpdated(5100)", "OrderCompleted[completed=0]",
                    "PlayerPayed(700)", "MoneyCountUpdated(5800)"}));
  EXPECT_TRUE(c.Orders()[1].IsCompleted());
  EXPECT_EQ(w.OrdersComplete(), 1);

  c.GenerateNextOrder();
  EXPECT_EQ(log.Take(),
            (Events{"PlayerPayed(700)", "MoneyCountUpdated(6500)", "OrderCompleted[completed=2]"}));
  EXPECT_EQ(w.OrdersComplete(), 2);
  EXPECT_EQ(c.CurrentOrder(), &c.Orders()[1]);
  c.GenerateNextOrder();
  EXPECT_EQ(log.Take(), (Events{"AllOrdersCompleted"}));
}

TEST(OrderFlow, StoredCountGrowsFromItsSavedValue) {
  OrderWorld w({.houses = 1, .orders = {OrderJson({0}, 10)}, .beforeLoad = [](engine::World& world) {
                  // Seeded before the scene loads, and read back through the controller's own key
                  // constant. The literal pins the stored name: with another key the count would
                  // start from 0 and end at 1 instead of 42.
                  world.prefs().SetInt("OrdersComplete", 41);
                }});
  w.controller().EnqueueOrders();
  w.controller().GenerateNextOrder();
  w.building(0).PowerBuilding(false);
  EXPECT_EQ(w.OrdersComplete(), 42);
}

// Buttons reach these operations by their text names, so renaming one in the registration would
// break the maps' buttons without a compile error.
TEST(OrderFlow, UiOperationsAreRegisteredUnderTheirNames) {
  OrderWorld w({.houses = 1, .orders = {OrderJson({0}, 10)}});
  OrderController& c = w.controller();
  EventLog log;
  log.WatchController(c);
  c.EnqueueOrders();
  const engine::TypeInfo* type = w.world().registry().Find("OrderController");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->Invoke("GenerateNextOrder", c));
  EXPECT_TRUE(type->Invoke("BeginOrder", c));  // no analytics object: only the event
  EXPECT_EQ(log.Take(), (Events{"OrderUpdated(0,1)", "OrderGenerated", "OrderBegun"}));
}

// The controller goes with its map while a building outlives it: powering the building must not reach
// the orders that lived inside the destroyed controller.
TEST(OrderFlow, DestroyedControllerIsNeverCalledBack) {
  OrderWorld w({.houses = 1, .orders = {OrderJson({0}, 900)}});
  MoneyStats::Of(w.world()).SetMoney(5000);
  w.controller().EnqueueOrders();
  w.controller().GenerateNextOrder();
  // From here on w.controller() must not be used, because the helper still holds the old pointer.
  // The checks below go through the building, the ledger and the prefs.
  w.world().DestroyNow(w.controller());
  EventLog log;
  log.WatchMoney();
  log.WatchBuilding(w.building(0));
  w.building(0).PowerBuilding(false);
  // The building still raises its own event, but the order's reward of 900 is not paid and the
  // stored count stays at 0.
  EXPECT_EQ(log.Take(), (Events{"BuildingPowered(House0)"}));
  EXPECT_EQ(MoneyStats::Of(w.world()).CurrentMoney(), 5000);
  EXPECT_EQ(w.OrdersComplete(), 0);
}

// The scene is built with the sign hidden and the light left alone, so the states seen here come
// from the building's own creation step. The target is not among the fields given either: it is
// found by the child's name.
TEST(BuildingSetUp, ShowsSignHidesLightAndFindsTarget) {
  OrderWorld w({.houses = 1});
  EXPECT_TRUE(w.SignOn(0));
  EXPECT_FALSE(w.LightOn(0));
  EXPECT_EQ(w.building(0).Target(), &w.house(0).FindChild("Target")->transform());
  EXPECT_EQ(w.building(0).PoleType(), PoleType::Yellow);
  EXPECT_FALSE(w.building(0).IsBeingPowered());
}

TEST(BuildingSetUp, BareBuildingWithoutTargetLightOrSignStillPowers) {
  // Declared before the world, which is given its address, so that it is destroyed after it.
  engine::ComponentRegistry registry;
  RegisterEconomyComponents(registry);
  testing_support::TestWorld tw({[](engine::Scene& s) { s.CreateRoot("Shed")->AddComponent<Building>(); }},
                                &registry);
  engine::Scene* scene = tw->scenes().LoadSceneNow(0);
  Building* shed = scene->Find("Shed")->GetComponent<Building>();
  EXPECT_EQ(shed->Target(), nullptr);
  EventLog log;
  log.WatchBuilding(*shed);
  // No fields were read for this building, so it has neither light nor sign to switch. Powering
  // must skip both and still set its state and raise its event.
  shed->PowerBuilding(false);
  EXPECT_TRUE(shed->IsBeingPowered());
  EXPECT_EQ(log.Take(), (Events{"BuildingPowered(Shed)"}));
}

}  // namespace
}  // namespace game
