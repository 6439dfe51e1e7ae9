/*
 * Builds a small playable world in code and gives tests direct access to its parts. The
 * constructor stores the NetworkSetup, creates the engine world with Build as its scene builder,
 * sets the money, loads the scene and then, unless told otherwise, initialises the stations. Build
 * creates every object first and only then fills the fields, since those refer to objects by path.
 * The accessors find objects through the names and order Build gave them, and Drag plays one
 * press, move and release. The destructor removes the world before its data folder.
 */
#pragma once
// A one-scene world for the power network: flat ground, the shipped pole and station templates, the
// pole pool and station manager, and whatever stations, houses, trees and rocks a test asks for.
// Fields are set through the registered scene fields, so the names the scene data uses are checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/content_pack.h"
#include "engine/data/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "game/network/electric_stations_manager.h"
#include "game/network/interaction_controller.h"
#include "game/register_game_components.h"
#include "game/trees/interactive_tree.h"
#include "support/game_scene_fields.h"

namespace network_test {

using engine::Vec3;
using game::InteractionMode;
using game::PoleType;

using testing_support::Registry;
using testing_support::SetSceneField;

struct StationSpec {
  PoleType type = PoleType::Yellow;
  Vec3 position{0.0f};
};
struct HouseSpec {
  PoleType type = PoleType::Yellow;
  Vec3 position{0.0f};
};

// An aggregate, so tests fill it with designated initialisers, which must follow the order of the
// members. Left at its defaults it gives bare ground with no stations.
struct NetworkSetup {
  std::vector<StationSpec> stations = {};
  std::vector<HouseSpec> houses = {};
  std::vector<Vec3> trees = {};
  std::vector<Vec3> rocks = {};
  /// An order controller "Managers" with one order per entry, each naming houses by index.
  std::vector<std::vector<int>> orders = {};
  /// Per order (by position), the stations that appear with it, by index.
  std::vector<std::vector<int>> orderStations = {};
  int orderReward = 500;
  int money = 5000;
  /// InitStations is called with these flags once the scene is alive, unless `initStations` is false.
  std::optional<std::vector<bool>> stationFlags = std::nullopt;
  // Turned off, the scene is alive with its stations not yet initialised, so a test can call
  // InitStations itself.
  bool initStations = true;
};

class NetworkWorld {
 public:
  explicit NetworkWorld(NetworkSetup setup = {}) : setup_(std::move(setup)) {
    engine::ContentPack pack = engine::LoadContentPack(WF_CONTENT_DIR);
    // The process ID separates test processes and the serial separates worlds within one, so no
    // two live worlds use the same folder.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("wf-network-" + std::to_string(::getpid()) + "-" + std::to_string(++Serial()));
    engine::WorldConfig config = engine::MakeWorldConfig(pack, &Registry(), dataDir_, 3);
    config.sceneList = {"net"};
    // Build runs later, inside LoadSceneNow, through the captured this. By then setup_ and world_
    // are both set, which Build needs.
    config.sceneBuilder = [this](int, const std::string&, engine::Scene& s) { Build(s); };
    world_ = std::make_unique<engine::World>(std::move(config));
    // Set before the scene loads, so components that read the money while coming alive find the
    // requested amount.
    game::MoneyStats::Of(*world_).SetMoney(setup_.money);
    scene_ = world_->scenes().LoadSceneNow(0);
    pool_ = scene_->Find("Network/Pool")->GetComponent<game::ElectricPolePool>();
    manager_ = scene_->Find("Network/Stations")->GetComponent<game::ElectricStationsManager>();
    if (setup_.initStations) manager_->InitStations(setup_.stationFlags);
  }
  ~NetworkWorld() {
    // Reset by hand because members are destroyed only after this body, and the folder would
    // otherwise be removed while the world still exists.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  engine::World& world() { return *world_; }
  engine::Scene& scene() { return *scene_; }
  game::ElectricPolePool& pool() { return *pool_; }
  game::ElectricStationsManager& manager() { return *manager_; }
  game::ElectricStation& station(int i) {
    return *scene_->Find("Stations/Station" + std::to_string(i))->GetComponent<game::ElectricStation>();
  }
  game::Building& house(int i) {
    return *scene_->Find("Houses/House" + std::to_string(i))->GetComponent<game::Building>();
  }
  // Trees are taken by position among the children, which matches the setup because Build adds
  // them in that order.
  game::InteractiveTree& tree(int i) {
    return *scene_->Find("Trees")
                ->children()[static_cast<std::size_t>(i)]
                ->GetComponent<game::InteractiveTree>();
  }
  // Usable only when the setup lists an order; otherwise Build creates no Managers object.
  game::OrderController& orders() { return *scene_->Find("Managers")->GetComponent<game::OrderController>(); }
  game::InteractionController& router() {
    return *scene_->Find("Input")->GetComponent<game::InteractionController>();
  }

  /// Press, one drag step to `ground`, release: the parent side of a whole drag. Returns the child the
  /// press made (null when it made none), whatever the release did with it.
  template <class Parent>
  game::ElectricPole* Drag(Parent& parent, Vec3 ground, InteractionMode mode) {
    parent.BeginInteract({mode, parent.transform().position()});
    // Read before the release, after which the parent no longer holds the child.
    game::ElectricPole* child = parent.ChildPole();
    parent.ContinueInteract({mode, ground});
    // The release carries a zero point, so where the child ends up is decided by the drag step
    // before it.
    parent.EndInteract({mode, Vec3(0.0f)});
    return child;
  }

  /// Sets a registered field on a component of this world's scene.
  void SetField(engine::Component& component, const std::string& field, const engine::Json& value) {
    SetSceneField(component, field, value);
  }

 private:
  // Shared by all worlds in the process; the constructor increments before use, so the first gets
  // 1.
  static int& Serial() {
    static int serial = 0;
    return serial;
  }

  // The new name replaces the template's, because field paths and accessors look for names such as
  // Station0. The position is set in world space, whatever the parent.
  engine::Object* Copy(const std::string& templ, engine::Object& parent, const std::string& name, Vec3 at) {
    engine::Object* o = world_->templates().Instantiate(world_->templates().Get(templ), &parent.transform());
    o->SetName(name);
    o->transform().SetPosition(at);
    return o;
  }

  // Runs while the constructor is still inside LoadSceneNow, so scene_, pool_ and manager_ are
  // null and the scene is reached through s alone.
  void Build(engine::Scene& s) {
    const engine::LayerTable& layers = world_->layers();
    engine::Object* ground = s.CreateRoot("Ground");
    ground->SetLayer(layers.ByName("Ground"));
    auto* box = ground->AddComponent<engine::BoxCollider>();
    // Centre -0.5 with height 1 puts the top face at y = 0, and the 200 by 200 sides reach 100
    // units each way.
    box->SetCenter({0, -0.5f, 0});
    box->SetSize({200, 1, 200});

    engine::Object* input = s.CreateRoot("Input");
    auto* router = input->AddComponent<game::InteractionController>();

    engine::Object* houses = s.CreateRoot("Houses");
    for (std::size_t i = 0; i < setup_.houses.size(); ++i) {
      std::string name = "House" + std::to_string(i);
      engine::Object* house = houses->CreateChild(name);
      house->transform().SetPosition(setup_.houses[i].position);
      // Sits 0.1 above the top of the house's box, which spans y from 0 to 1.5.
      house->CreateChild("Target")->transform().SetLocalPosition({0, 1.6f, 0});
      auto* collider = house->AddComponent<engine::BoxCollider>();
      collider->SetCenter({0, 0.75f, 0});
      collider->SetSize({1.5f, 1.5f, 1.5f});
      house->AddComponent<game::Building>();
    }
    engine::Object* stations = s.CreateRoot("Stations");
    for (std::size_t i = 0; i < setup_.stations.size(); ++i)
      Copy("electric_station", *stations, "Station" + std::to_string(i), setup_.stations[i].position)
          ->AddComponent<game::ElectricStation>();
    engine::Object* trees = s.CreateRoot("Trees");
    for (std::size_t i = 0; i < setup_.trees.size(); ++i)
      Copy("tree", *trees, "Tree" + std::to_string(i), setup_.trees[i]);
    engine::Object* rocks = s.CreateRoot("Rocks");
    for (std::size_t i = 0; i < setup_.rocks.size(); ++i)
      Copy("rock", *rocks, "Rock" + std::to_string(i), setup_.rocks[i]);

    engine::Object* network = s.CreateRoot("Network");
    auto* pool = network->CreateChild("Pool")->AddComponent<game::ElectricPolePool>();
    auto* manager = network->CreateChild("Stations")->AddComponent<game::ElectricStationsManager>();
    if (!setup_.orders.empty()) s.CreateRoot("Managers")->AddComponent<game::OrderController>();

    // Fields once every object exists, as the scene reader resolves references after the whole file.
    SetField(*router, "_groundMask", {"Ground"});
    SetField(*router, "_interactiveMask", {"Interactive", "Obstacle"});
    // children()[i] is house i because the houses were created in index order under a root that
    // holds nothing else.
    for (std::size_t i = 0; i < setup_.houses.size(); ++i)
      SetField(*houses->children()[i]->GetComponent<game::Building>(), "_poleType",
               static_cast<int>(setup_.houses[i].type));
    engine::Json stationList = engine::Json::array();
    for (std::size_t i = 0; i < setup_.stations.size(); ++i) {
      std::string path = "Stations/Station" + std::to_string(i);
      auto* station = stations->children()[i]->GetComponent<game::ElectricStation>();
      SetField(*station, "_poleType", static_cast<int>(setup_.stations[i].type));
      SetField(*station, "_targets", {path + "/Targets/Left", path + "/Targets/Right"});
      SetField(*station, "_obstacleMask", {"Obstacle"});
      stationList.push_back(path);
    }
    // The template: prefix makes the value name a template; the unprefixed values name objects in
    // the scene by path.
    SetField(*pool, "_yellowPole", "template:yellow_pole");
    SetField(*pool, "_bluePole", "template:blue_pole");
    SetField(*pool, "_redPole", "template:red_pole");
    SetField(*pool, "_stationManager", "Network/Stations");
    SetField(*manager, "_electricStations", stationList);
    SetField(*manager, "_pool", "Network/Pool");
    if (!setup_.orders.empty()) {
      engine::Json list = engine::Json::array();
      for (const auto& order : setup_.orders) {
        engine::Json names = engine::Json::array();
        for (int h : order) names.push_back("Houses/House" + std::to_string(h));
        engine::Json entry = {{"_buildingsToPower", names}, {"_winMoney", setup_.orderReward}};
        // The size before the push is this order's index: 0 for the first, 1 for the second. An
        // orderStations list shorter than orders leaves the later ones without the
        // _associatedStations key.
        std::size_t index = list.size();
        if (index < setup_.orderStations.size()) {
          engine::Json stationNames = engine::Json::array();
          for (int st : setup_.orderStations[index])
            stationNames.push_back("Stations/Station" + std::to_string(st));
          entry["_associatedStations"] = stationNames;
        }
        list.push_back(entry);
      }
      SetField(*s.Find("Managers")->GetComponent<game::OrderController>(), "_orders", list);
    }
  }

  NetworkSetup setup_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
  // These three point into the loaded scene and are not owned; they are valid only until world_ is
  // reset.
  engine::Scene* scene_ = nullptr;
  game::ElectricPolePool* pool_ = nullptr;
  game::ElectricStationsManager* manager_ = nullptr;
};

}  // namespace network_test
