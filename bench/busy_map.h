#pragma once
// The busy benchmark map: 100 placed poles among 300 trees. The poles are the shipped templates, planted
// by real drags out of ten yellow stations; the trees are the shipped tree template, standing beside the
// lines so that the wires' casts pass close to them. MapShape makes other maps of the same kind (one
// chain in a large forest). Shared by the native benchmarks and the step timing that also runs as
// WebAssembly.
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "engine/data/template_library.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/world.h"
#include "game/economy/money_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/network/electric_station.h"
#include "game/network/electric_stations_manager.h"

namespace bench_map {

using engine::Vec3;
using game::InteractionMode;

constexpr int kRows = 10;          // stations, one chain of poles each
constexpr int kPolesPerRow = 10;   // a yellow chain's full length
constexpr int kTreesPerSide = 15;  // on each side of each row
constexpr float kRowSpacing = 9.0f;
constexpr float kPoleSpacing = 2.5f;

struct MapShape {
  int rows = kRows;     ///< stations with a full chain each
  int forestTrees = 0;  ///< trees on a grid away from the chains, besides those along them
};

class BusyMap {
 public:
  explicit BusyMap(MapShape shape = {}) : shape_(shape) {
    dataDir_ = std::filesystem::temp_directory_path() / ("wf-busy-map-" + std::to_string(Nonce()));
    host::HostConfig config;
    config.contentDir = WF_CONTENT_DIR;
    config.dataDir = dataDir_;
    // The shipped templates and layers, with a scene of its own built in code.
    config.adjustWorld = [this](engine::WorldConfig& world) {
      world.sceneList = {"busy"};
      world.sceneBuilder = [this](int, const std::string&, engine::Scene& s) { Build(s); };
    };
    config.startScene.reset();
    game_ = std::make_unique<host::GameHost>(std::move(config));
    world_ = &game_->world();
    game::MoneyStats::Of(*world_).SetMoney(game::MoneyStats::kMaxMoney);
    engine::Scene* scene = world_->scenes().LoadSceneNow(0);
    auto* manager = scene->Find("Network/Stations")->GetComponent<game::ElectricStationsManager>();
    manager->InitStations();
    for (int row = 0; row < shape_.rows; ++row)
      PlantRow(*manager->Stations()[static_cast<std::size_t>(row)], RowZ(row));
    for (game::ElectricPole* p : manager->Pool()->Poles())
      if (p->object().activeInHierarchy()) poles_.push_back(p);
    if (poles_.size() != static_cast<std::size_t>(shape_.rows * kPolesPerRow))
      throw std::runtime_error("not every pole of the busy map stands");
  }
  ~BusyMap() {
    world_ = nullptr;
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  engine::World& world() { return *world_; }
  const std::vector<game::ElectricPole*>& poles() const { return poles_; }

  /// Every pole's test; the number that pass, so that the work cannot be optimised away.
  int TestAll() const {
    int passed = 0;
    for (const game::ElectricPole* p : poles_) passed += p->CanBePlacedHere() ? 1 : 0;
    return passed;
  }

 private:
  // Tells apart the data folders of benchmark processes running at once.
  static unsigned long long Nonce() {
    return static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  static float RowZ(int row) { return -40.0f + kRowSpacing * static_cast<float>(row); }

  // A chain along +X from the row's station, every pole dragged out of the one before.
  void PlantRow(game::ElectricStation& station, float z) {
    game::ElectricPole* parent = nullptr;
    for (int i = 1; i <= kPolesPerRow; ++i) {
      Vec3 at(-30.0f + kPoleSpacing * static_cast<float>(i), 0, z);
      game::ElectricPole* child = nullptr;
      if (parent) {
        parent->BeginInteract({InteractionMode::YellowPolePlant, parent->transform().position()});
        child = parent->ChildPole();
        parent->ContinueInteract({InteractionMode::YellowPolePlant, at});
        parent->EndInteract({InteractionMode::YellowPolePlant, Vec3(0.0f)});
      } else {
        station.BeginInteract({InteractionMode::YellowPolePlant, station.transform().position()});
        child = station.ChildPole();
        station.ContinueInteract({InteractionMode::YellowPolePlant, at});
        station.EndInteract({InteractionMode::YellowPolePlant, Vec3(0.0f)});
      }
      parent = child;
    }
  }

  engine::Object* Copy(const std::string& name, engine::Object& parent, Vec3 at) {
    engine::Object* o = world_->templates().Instantiate(world_->templates().Get(name), &parent.transform());
    o->transform().SetPosition(at);
    return o;
  }

  void Build(engine::Scene& s) {
    engine::Object* ground = s.CreateRoot("Ground");
    ground->SetLayer(world_->layers().ByName("Ground"));
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, -0.5f, 0});
    box->SetSize({100, 1, 100});

    engine::Object* stations = s.CreateRoot("Stations");
    engine::Object* trees = s.CreateRoot("Trees");
    std::vector<game::ElectricStation*> list;
    for (int row = 0; row < shape_.rows; ++row) {
      float z = RowZ(row);
      engine::Object* station = Copy("electric_station", *stations, {-30, 0, z});
      station->SetName("Station" + std::to_string(row));
      auto* component = station->AddComponent<game::ElectricStation>();
      SetField(*component, "_targets",
               {station->Path() + "/Targets/Left", station->Path() + "/Targets/Right"});
      list.push_back(component);
      // Trees 1.5 units to either side of the chain's line, clear of the footprints and the wires.
      for (int i = 0; i < kTreesPerSide; ++i) {
        float x = -30.0f + 1.7f * static_cast<float>(i);
        Copy("tree", *trees, {x, 0, z - 1.5f});
        Copy("tree", *trees, {x + 0.85f, 0, z + 1.5f});
      }
    }
    // The forest: a grid of 1.5-unit spacing north of the first rows, 60 trees to a line.
    for (int i = 0; i < shape_.forestTrees; ++i)
      Copy("tree", *trees,
           {-45.0f + 1.5f * static_cast<float>(i % 60), 0, -25.0f + 1.5f * static_cast<float>(i / 60)});
    engine::Object* network = s.CreateRoot("Network");
    auto* pool = network->CreateChild("Pool")->AddComponent<game::ElectricPolePool>();
    auto* manager = network->CreateChild("Stations")->AddComponent<game::ElectricStationsManager>();
    SetField(*pool, "_yellowPole", "template:yellow_pole");
    SetField(*pool, "_bluePole", "template:blue_pole");
    SetField(*pool, "_redPole", "template:red_pole");
    SetField(*pool, "_stationManager", "Network/Stations");
    engine::Json paths = engine::Json::array();
    for (auto* station : list) paths.push_back(station->object().Path());
    SetField(*manager, "_electricStations", paths);
    SetField(*manager, "_pool", "Network/Pool");
  }

  // Scene fields are set through their registration, with references resolved at once.
  class Context : public engine::ReadContext {
   public:
    explicit Context(engine::Scene& scene) : scene_(scene) {}
    void DeferObjectRef(const engine::Json& ref, std::function<void(engine::Object&)> apply) override {
      const std::string path = ref.get<std::string>();
      const std::string prefix = "template:";
      engine::Object* target = path.rfind(prefix, 0) == 0
                                   ? &scene_.world().templates().Get(path.substr(prefix.size()))
                                   : scene_.Find(path);
      if (!target) Fail("dangling reference " + path);
      apply(*target);
    }
    [[noreturn]] void Fail(const std::string& message) const override {
      throw engine::SceneDataError(message);
    }
    int LayerByName(const std::string& name) const override { return scene_.world().layers().ByName(name); }
    const engine::ComponentRegistry& registry() const override { return *scene_.world().config().registry; }

   private:
    engine::Scene& scene_;
  };

  void SetField(engine::Component& component, const std::string& field, const engine::Json& value) {
    const engine::TypeInfo* type = game_->registry().Find(typeid(component));
    const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!info) throw std::runtime_error("no field " + field);
    Context context(*component.object().scene());
    info->read(component, value, context);
  }

  MapShape shape_;
  std::filesystem::path dataDir_;
  std::unique_ptr<host::GameHost> game_;
  engine::World* world_ = nullptr;  // the host's
  std::vector<game::ElectricPole*> poles_;
};

}  // namespace bench_map
