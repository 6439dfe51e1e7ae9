#pragma once
// A map scene for the UI tests, written as scene data and read by the scene reader: houses, an order
// controller, and a "UI" root with the UI manager, its panels and every display. The map is set up as
// the game manager does it (UI first, then the orders).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/data/scene_reader.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/register_game_components.h"
#include "game/ui/ui_manager.h"
#include "support/game_scene_fields.h"
#include "support/test_world.h"

namespace ui_test {

using Json = nlohmann::json;

/// The engine's and the game's component types.
using testing_support::Registry;

/// The panels, under the names of their objects below "UI".
inline const std::vector<std::string>& PanelNames() {
  static const std::vector<std::string> names{"OrderPanel", "InGamePanel", "WinScreen",  "LosePanel",
                                              "Summary",    "ModePanel",   "AreYouSure", "TouchBlocker"};
  return names;
}

struct UiMapOptions {
  int houses = 1;
  /// One entry per order: the indices of its houses and its reward.
  std::vector<std::pair<std::vector<int>, int>> orders{{{0}, 500}};
  bool analytics = false;
  bool touchBlocker = true;
  /// The order panel is open when the map is created (it then sets itself up before the first order).
  bool orderPanelOpen = false;
  /// Extra root objects (scene data).
  Json extraRoots = Json::array();
  /// The world's money before anything loads, as a new game hands it out.
  int money = 5000;
};

inline Json Obj(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                bool active = true) {
  return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}
// Texts let the pointer through, as they do in the maps, so that only the blocker takes it.
inline Json TextObj(const std::string& name, Json more = Json::array()) {
  Json components = Json::array({{{"type", "Text"}, {"raycastTarget", false}}});
  for (auto& c : more) components.push_back(c);
  return Obj(name, components);
}

/// The map as scene data.
inline Json UiMapDoc(const UiMapOptions& o) {
  Json roots = Json::array();
  Json orders = Json::array();
  for (const auto& [houses, reward] : o.orders) {
    Json list = Json::array();
    for (int h : houses) list.push_back("House" + std::to_string(h));
    orders.push_back({{"_buildingsToPower", list}, {"_winMoney", reward}});
  }
  roots.push_back(Obj("Managers", {{{"type", "OrderController"}, {"_orders", orders}}}));
  for (int i = 0; i < o.houses; ++i) {
    const std::string name = "House" + std::to_string(i);
    roots.push_back(Obj(name,
                        {{{"type", "Building"},
                          {"_poleType", 0},
                          {"_boltSign", name + "/BoltSign"},
                          {"_homeLight", name + "/HomeLight"}},
                         {{"type", "ScaleBlob"}, {"_transformToBlob", name}}},
                        {Obj("Target"), Obj("BoltSign"), Obj("HomeLight")}));
  }
  const std::string controller = "Managers";
  Json orderPanel = Obj("OrderPanel",
                        {{{"type", "OrderPanelController"}, {"_orderController", controller}},
                         {{"type", "OrderCount"}, {"_orderCountText", "UI/OrderPanel/Count"}},
                         {{"type", "OrderIncome"}, {"_orderIncomeText", "UI/OrderPanel/Income"}}},
                        {TextObj("Count"), TextObj("Income")}, o.orderPanelOpen);
  Json inGame =
      Obj("InGamePanel", Json::array(),
          {TextObj("Money", {{{"type", "MoneyCounter"}}}),
           TextObj("Progress", {{{"type", "OrderProgress"}, {"_orderController", controller}}}),
           TextObj("ShortProgress",
                   {{{"type", "OrderProgress"}, {"_orderController", controller}, {"_onlyNumbers", true}}}),
           TextObj("Profit", {{{"type", "ProfitDisplay"}, {"_orderController", controller}}})},
          false);
  Json summary = Obj("Summary",
                     {{{"type", "OrderCompletionDataPanel"},
                       {"_income", "UI/Summary/Income"},
                       {"_costs", "UI/Summary/Costs"},
                       {"_profit", "UI/Summary/Profit"}}},
                     {TextObj("Income"), TextObj("Costs"), TextObj("Profit")}, false);
  // A full-screen layer above everything else that catches every touch.
  Json blocker =
      Obj("TouchBlocker",
          {{{"type", "Canvas"}, {"sortingOrder", 100}},
           {{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
           {{"type", "Image"}, {"color", {0, 0, 0, 0}}}},
          Json::array(), false);
  Json manager = {{"type", "UIManager"},
                  {"_touchBlocker", o.touchBlocker ? Json("UI/TouchBlocker") : Json(nullptr)},
                  {"_winScreen", "UI/WinScreen"},
                  {"_orderPanel", "UI/OrderPanel"},
                  {"_losePanel", "UI/LosePanel"},
                  {"_orderCompletionPanel", "UI/Summary"},
                  {"_inGamePanel", "UI/InGamePanel"},
                  {"_interactionSwitchPanel", "UI/ModePanel"},
                  {"_areYouSurePanel", "UI/AreYouSure"},
                  {"_orderController", controller},
                  {"_moneyCounters", {"UI/InGamePanel/Money"}},
                  {"_orderProgresses", {"UI/InGamePanel/Progress", "UI/InGamePanel/ShortProgress"}},
                  {"_profitDisplay", "UI/InGamePanel/Profit"}};
  roots.push_back(Obj("UI", {{{"type", "Canvas"}}, manager},
                      {orderPanel, inGame, Obj("WinScreen", Json::array(), Json::array(), false),
                       Obj("LosePanel", Json::array(), Json::array(), false), summary,
                       Obj("ModePanel", Json::array(), Json::array(), false),
                       Obj("AreYouSure", Json::array(), Json::array(), false), blocker}));
  if (o.analytics) roots.push_back(Obj("Analytics", {{{"type", "Analytics"}}}));
  for (const auto& r : o.extraRoots) roots.push_back(r);
  return {{"objects", roots}};
}

/// A world of `maps` copies of the map (scene indices 0..maps-1); none is loaded at first.
class UiWorld {
 public:
  explicit UiWorld(UiMapOptions options = {}, int maps = 1,
                   std::function<void(engine::World&)> beforeLoad = nullptr)
      : doc_(UiMapDoc(options)) {
    std::vector<testing_support::TestWorld::Build> builds;
    for (int i = 0; i < maps; ++i)
      builds.push_back([this](engine::Scene& s) { engine::ReadScene(s.world(), doc_, "ui_test_map", s); });
    world_ = std::make_unique<testing_support::TestWorld>(std::move(builds), &Registry());
    game::MoneyStats::Of(world()).SetMoney(options.money);
    if (beforeLoad) beforeLoad(world_->world());
  }

  /// Loads map `index` at once and makes it the one the accessors below read.
  engine::Scene& Load(int index = 0) {
    scene_ = world().scenes().LoadSceneNow(index);
    return *scene_;
  }
  /// Loads the map and sets it up as the game manager does: the UI, then the queue and the first order.
  engine::Scene& LoadAndSetUp(int index = 0) {
    Load(index);
    ui().Init();
    controller().EnqueueOrders();
    controller().GenerateNextOrder();
    return *scene_;
  }

  engine::World& world() { return world_->world(); }
  void Steps(int n) { world_->Steps(n); }
  engine::Object& Find(const std::string& path) {
    engine::Object* o = scene_->Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  game::UIManager& ui() { return *Find("UI").GetComponent<game::UIManager>(); }
  game::OrderController& controller() { return *Find("Managers").GetComponent<game::OrderController>(); }
  game::Building& building(int i) {
    return *Find("House" + std::to_string(i)).GetComponent<game::Building>();
  }
  bool Open(const std::string& panel) { return Find("UI/" + panel).activeSelf(); }
  std::string Text(const std::string& path) { return Find(path).GetComponent<engine::Text>()->text(); }

  /// The names of the open panels, in PanelNames order.
  std::vector<std::string> OpenPanels() {
    std::vector<std::string> open;
    for (const auto& name : PanelNames())
      if (Open(name)) open.push_back(name);
    return open;
  }

 private:
  Json doc_;
  std::unique_ptr<testing_support::TestWorld> world_;
  engine::Scene* scene_ = nullptr;
};

/// Records InputEnabled with the frame it was raised in; its subscription ends with it.
class InputEnabledLog {
 public:
  explicit InputEnabledLog(engine::World& world) {
    game::UIManager::InputEnabled.Subscribe(life_, [this, &world](bool enabled) {
      entries.push_back({enabled, world.time().frameCount});
    });
  }
  struct Entry {
    bool enabled;
    long frame;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;

 private:
  engine::Lifetime life_;
};

inline std::ostream& operator<<(std::ostream& os, const InputEnabledLog::Entry& e) {
  return os << (e.enabled ? "true" : "false") << "@" << e.frame;
}

}  // namespace ui_test
