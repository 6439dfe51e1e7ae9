#pragma once
// A small map for the save handlers: the network test world (flat ground, stations, houses, trees, the
// pole pool and the station manager, an order controller) with a save manager and the handlers on the
// objects the maps put them on, set up as the game manager does.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/storage.h"
#include "game/economy/order_controller.h"
#include "game/network/network_world.h"
#include "game/persistence/abstract_save_data_handler.h"
#include "game/persistence/completed_orders_save_data_handler.h"
#include "game/persistence/money_save_data_handler.h"
#include "game/persistence/pole_placement_save_data_handler.h"
#include "game/persistence/save_data_manager.h"
#include "game/persistence/save_load_handler.h"
#include "game/persistence/tree_state_save_data_handler.h"

namespace save_handler_test {

using engine::Vec3;
using game::InteractionMode;
using game::PoleType;
using game::SaveData;

struct SaveSetup {
  /// The map; its stations are left to the pole handler to set up. Needs at least one order.
  network_test::NetworkSetup network = {
      .houses = {{PoleType::Yellow, {5, 0, 0}}, {PoleType::Yellow, {-5, 0, 0}}}, .orders = {{0}, {1}}};
  /// The map's number (its slot is one less).
  int mapIndex = 1;
  bool saveData = true;
  /// The save file found when the run starts; none: no file.
  std::optional<SaveData> file = std::nullopt;
  /// The manager's handlers in order, by the object they sit on: "Save" (money), "Managers" (completed
  /// orders), "Network/Stations" (stations and poles), "Trees" (trees).
  std::vector<std::string> handlers = {"Save", "Managers", "Network/Stations", "Trees"};
};

class SaveWorld {
 public:
  explicit SaveWorld(SaveSetup setup = {}) : setup_(Prepared(std::move(setup))), net_(setup_.network) {
    if (setup_.file) {
      EXPECT_TRUE(game::SaveLoadHandler::Save(storage(), *setup_.file));
    }
    engine::Scene& scene = net_.scene();
    engine::Object* save = scene.CreateRoot("Save");
    manager_ = save->AddComponent<game::SaveDataManager>();
    net_.SetField(*save->AddComponent<game::MoneySaveDataHandler>(), "_orderController", "Managers");
    scene.Find("Managers")->AddComponent<game::CompletedOrdersSaveDataHandler>();
    net_.SetField(*scene.Find("Network/Stations")->AddComponent<game::PolePlacementSaveDataHandler>(),
                  "_orderController", "Managers");
    net_.SetField(*scene.Find("Trees")->AddComponent<game::TreeStateSaveDataHandler>(), "_orderController",
                  "Managers");
    net_.SetField(*manager_, "_saveDataHandlers", setup_.handlers);
    net_.SetField(*manager_, "_saveData", setup_.saveData);
    net_.SetField(*manager_, "_mapIndex", setup_.mapIndex);
  }

  network_test::NetworkWorld& net() { return net_; }
  engine::World& world() { return net_.world(); }
  engine::Storage& storage() { return net_.world().storage(); }
  game::SaveDataManager& manager() { return *manager_; }
  game::OrderController& orders() { return net_.orders(); }
  template <class Handler>
  Handler& handler() {
    return *world().FindObjectOfType<Handler>();
  }
  /// The record of this world's run; null before it has one.
  SaveData* record() { return game::AbstractSaveDataHandler::Data(world()); }
  /// The save file as it stands; none when there is none.
  std::optional<SaveData> File() { return game::SaveLoadHandler::Load(storage()); }

  /// The map set-up of the game manager: save manager, stations, orders and the first order.
  void SetUp() {
    manager_->Init();
    net_.manager().InitStations();
    orders().EnqueueOrders();
    orders().GenerateNextOrder();
  }
  /// Powers the current order's buildings as poles released at them would, which completes it.
  void CompleteCurrentOrder() {
    ASSERT_NE(orders().CurrentOrder(), nullptr);
    for (game::Building* b : orders().CurrentOrder()->BuildingsToPower()) b->PowerBuilding(false);
  }

 private:
  static SaveSetup Prepared(SaveSetup setup) {
    setup.network.initStations = false;
    return setup;
  }

  SaveSetup setup_;
  network_test::NetworkWorld net_;
  game::SaveDataManager* manager_ = nullptr;
};

}  // namespace save_handler_test
