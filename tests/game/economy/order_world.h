#pragma once
// A one-scene world with houses and an order controller, its fields given as scene-data JSON and read
// through the components' registered fields, and a log of the ledger's and the orders' events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/scene.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/economy/register_economy.h"
#include "game/flow/analytics.h"
#include "support/test_world.h"

namespace game::test_support {

/// Reads fields from JSON with references resolved against one scene once the scene is built.
class FieldReader : public engine::ReadContext {
 public:
  FieldReader(engine::Scene& scene, const engine::ComponentRegistry& registry)
      : scene_(scene), registry_(registry) {}

  void Apply(engine::Component& component, const std::string& type, const nlohmann::json& fields) {
    const engine::TypeInfo* info = registry_.Find(type);
    if (!info) Fail("unknown type " + type);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const engine::FieldInfo* field = info->FindField(it.key());
      if (!field) Fail("unknown field " + it.key());
      field->read(component, it.value(), *this);
    }
  }
  void ResolveAll() {
    for (auto& [path, apply] : deferred_) {
      engine::Object* target = scene_.Find(path);
      if (!target) Fail("dangling reference " + path);
      apply(*target);
    }
    deferred_.clear();
  }

  void DeferObjectRef(const nlohmann::json& ref, std::function<void(engine::Object&)> apply) override {
    deferred_.emplace_back(ref.get<std::string>(), std::move(apply));
  }
  [[noreturn]] void Fail(const std::string& message) const override { throw engine::SceneDataError(message); }
  int LayerByName(const std::string&) const override { return 0; }
  const engine::ComponentRegistry& registry() const override { return registry_; }

 private:
  engine::Scene& scene_;
  const engine::ComponentRegistry& registry_;
  std::vector<std::pair<std::string, std::function<void(engine::Object&)>>> deferred_;
};

/// Records events as text in the order they are raised; its subscriptions end with it.
class EventLog {
 public:
  void WatchMoney() {
    MoneyStats::MoneyCountUpdated.Subscribe(
        life_, [this](int v) { Add("MoneyCountUpdated(" + std::to_string(v) + ")"); });
    MoneyStats::PlayerPayed.Subscribe(life_,
                                      [this](int v) { Add("PlayerPayed(" + std::to_string(v) + ")"); });
    MoneyStats::PlayerCharged.Subscribe(life_,
                                        [this](int v) { Add("PlayerCharged(" + std::to_string(v) + ")"); });
    MoneyStats::RunOutOfMoney.Subscribe(life_, [this] { Add("RunOutOfMoney"); });
  }
  void WatchController(OrderController& c) {
    c.OrderGenerated.Subscribe(life_, [this] { Add("OrderGenerated"); });
    c.OrderBegun.Subscribe(life_, [this] { Add("OrderBegun"); });
    c.AllOrdersCompleted.Subscribe(life_, [this] { Add("AllOrdersCompleted"); });
    c.OrderUpdated.Subscribe(life_, [this](OrderData d) {
      Add("OrderUpdated(" + std::to_string(d.BuildingsPowered) + "," + std::to_string(d.BuildingsInOrder) +
          ")");
    });
    // What a completion listener sees: the count of completed orders at that moment.
    c.OrderCompleted.Subscribe(life_, [this, &c] {
      Add("OrderCompleted[completed=" + std::to_string(c.CompletedOrdersCount()) + "]");
    });
  }
  void WatchBuilding(Building& b) {
    b.BuildingPowered.Subscribe(
        life_, [this](Building* sender) { Add("BuildingPowered(" + sender->object().name() + ")"); });
  }
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  /// The entries since the last call.
  std::vector<std::string> Take() { return std::exchange(entries_, {}); }
  const engine::Lifetime& lifetime() const { return life_; }

 private:
  engine::Lifetime life_;
  std::vector<std::string> entries_;
};

/// Houses "House0".."HouseN-1" (yellow; children "Target", "BoltSign" (inactive in the data, shown at
/// creation) and "HomeLight"), a "Managers" root with the OrderController whose `_orders` is `orders`, and,
/// when asked, an "Analytics" root.
struct OrderWorldSetup {
  int houses = 0;
  nlohmann::json orders = nlohmann::json::array();
  bool analytics = false;
  /// Runs on the world before the scene comes alive (services to capture, prefs to seed).
  std::function<void(engine::World&)> beforeLoad = nullptr;
};

class OrderWorld {
 public:
  explicit OrderWorld(OrderWorldSetup setup) : setup_(std::move(setup)) {
    RegisterEconomyComponents(registry_);
    Analytics::Register(registry_);
    world_ = std::make_unique<testing_support::TestWorld>(
        std::vector<testing_support::TestWorld::Build>{[this](engine::Scene& s) { Build(s); }}, &registry_);
    if (setup_.beforeLoad) setup_.beforeLoad(world_->world());
    scene_ = world_->world().scenes().LoadSceneNow(0);
    controller_ = scene_->Find("Managers")->GetComponent<OrderController>();
  }

  engine::World& world() { return world_->world(); }
  engine::Scene& scene() { return *scene_; }
  OrderController& controller() { return *controller_; }
  engine::Object& house(int i) { return *scene_->Find("House" + std::to_string(i)); }
  Building& building(int i) { return *house(i).GetComponent<Building>(); }
  bool LightOn(int i) { return house(i).FindChild("HomeLight")->activeSelf(); }
  bool SignOn(int i) { return house(i).FindChild("BoltSign")->activeSelf(); }
  int OrdersComplete() { return world().prefs().GetInt(OrderController::kOrdersCompleteKey, 0); }

 private:
  void Build(engine::Scene& s) {
    FieldReader reader(s, registry_);
    for (int i = 0; i < setup_.houses; ++i) {
      const std::string name = "House" + std::to_string(i);
      engine::Object* house = s.CreateRoot(name);
      house->CreateChild("Target");
      house->CreateChild("BoltSign")->SetActive(false);
      house->CreateChild("HomeLight");
      reader.Apply(
          *house->AddComponent<Building>(), "Building",
          {{"_poleType", 0}, {"_boltSign", name + "/BoltSign"}, {"_homeLight", name + "/HomeLight"}});
    }
    engine::Object* managers = s.CreateRoot("Managers");
    reader.Apply(*managers->AddComponent<OrderController>(), "OrderController", {{"_orders", setup_.orders}});
    if (setup_.analytics) s.CreateRoot("Analytics")->AddComponent<Analytics>();
    reader.ResolveAll();
  }

  OrderWorldSetup setup_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<testing_support::TestWorld> world_;
  engine::Scene* scene_ = nullptr;
  OrderController* controller_ = nullptr;
};

/// An order as scene data: the houses it asks for and its reward.
inline nlohmann::json OrderJson(std::vector<int> houses, int winMoney) {
  nlohmann::json list = nlohmann::json::array();
  for (int h : houses) list.push_back("House" + std::to_string(h));
  return {{"_buildingsToPower", list}, {"_winMoney", winMoney}};
}

}  // namespace game::test_support
