// The shipped maps' trees: the poles' tests see them until the router has them cut, and on map 1
// they stand across the line from the yellow station to the first order's house until one is cut.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/content_pack.h"
#include "engine/data/template_library.h"
#include "engine/physics/collider.h"
#include "engine/register_engine_components.h"
#include "engine/registry/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/world.h"
#include "game/economy/building.h"
#include "game/economy/money_stats.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_station.h"
#include "game/network/interaction_controller.h"
#include "game/register_game_components.h"
#include "game/trees/interactive_tree.h"
#include "support/game_scene_fields.h"

namespace game {
namespace {

using testing_support::Registry;

// One map of the shipped content, loaded alone and alive.
class MapWorld {
 public:
  explicit MapWorld(int map) {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("wf-map-trees-" + std::to_string(::getpid()) + "-" + std::to_string(map));
    engine::ContentPack pack = engine::LoadContentPack(WF_CONTENT_DIR);
    world_ = std::make_unique<engine::World>(engine::MakeWorldConfig(pack, &Registry(), dataDir_, 1));
    scene_ = world_->scenes().LoadSceneNow(map);
    world_->Step();
    MoneyStats::Of(*world_).SetMoney(5000);
  }
  ~MapWorld() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  engine::World& world() { return *world_; }
  engine::Scene& scene() { return *scene_; }
  std::vector<InteractiveTree*> Trees() { return world_->FindObjectsOfType<InteractiveTree>(); }
  /// A yellow pole from the shipped template, standing in the map.
  ElectricPole* YellowPole() {
    engine::Object* copy = world_->templates().Instantiate(world_->templates().Get("yellow_pole"),
                                                           &scene_->CreateRoot("TestPoles")->transform());
    return copy ? copy->GetComponent<ElectricPole>() : nullptr;
  }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_;
  engine::Scene* scene_ = nullptr;
};

class MapTreesTest : public ::testing::TestWithParam<int> {};

TEST_P(MapTreesTest, EveryTreeBlocksAPoleUntilCutThroughTheRouterInChainsawMode) {
  MapWorld w(GetParam());
  auto* router = w.world().FindObjectOfType<InteractionController>();
  ASSERT_NE(router, nullptr);
  engine::Camera* camera = w.world().mainCamera();
  ASSERT_NE(camera, nullptr);
  std::vector<InteractiveTree*> trees = w.Trees();
  ASSERT_GE(trees.size(), 3u);
  // Nearest the camera first: in a wood, the press on a tree further back passes over the cut ones.
  const engine::Vec3 eye = camera->transform().position();
  std::stable_sort(trees.begin(), trees.end(), [&](InteractiveTree* a, InteractiveTree* b) {
    return glm::distance(a->transform().position(), eye) < glm::distance(b->transform().position(), eye);
  });
  MoneyStats::Of(w.world()).SetMoney(static_cast<std::int32_t>(trees.size()) * InteractiveTree::kCutCost);
  ElectricPole* pole = w.YellowPole();
  ASSERT_NE(pole, nullptr);

  router->SetInteractionMode(InteractionMode::TreeCut);
  std::int32_t money = MoneyStats::Of(w.world()).CurrentMoney();
  for (InteractiveTree* tree : trees) {
    SCOPED_TRACE(tree->object().Path());
    ASSERT_NE(tree->TreeCollider(), nullptr);
    EXPECT_EQ(tree->Cost(), InteractiveTree::kCutCost);
    EXPECT_TRUE(tree->Cross()->activeSelf());
    pole->transform().SetPosition(tree->transform().position());
    EXPECT_FALSE(pole->CanBePlacedHere());

    engine::PointerEvent press;
    press.position =
        engine::Vec2(camera->WorldToScreenPoint(tree->transform().position() + engine::Vec3(0, 1, 0)));
    router->OnPointerDown(press);
    EXPECT_EQ(router->CurrentInteractive(), static_cast<IInteractiveGO*>(tree));
    router->OnPointerUp(press);
    EXPECT_TRUE(tree->IsCut());
    EXPECT_EQ(MoneyStats::Of(w.world()).CurrentMoney(), money -= InteractiveTree::kCutCost);
    EXPECT_TRUE(pole->CanBePlacedHere());
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapTreesTest, ::testing::Values(1, 2, 3, 4, 5));

TEST(MapOneTrees, StandAcrossTheLineFromTheStationToTheFirstHouseUntilCut) {
  MapWorld w(1);
  engine::Object* station = w.scene().Find("Stations/YellowStation");
  engine::Object* house = w.scene().Find("Buildings/House1");
  ASSERT_TRUE(station && house);
  const std::vector<engine::Transform*>& from = station->GetComponent<ElectricStation>()->Targets();
  ASSERT_EQ(from.size(), 2u);
  // A yellow pole planted beside the house, its wires coming straight from the station.
  ElectricPole* pole = w.YellowPole();
  ASSERT_NE(pole, nullptr);
  const engine::Vec3 h = house->transform().position();
  pole->transform().SetPosition(h + glm::normalize(station->transform().position() - h) * 1.5f);
  pole->SetLineRendererPositions(from);
  EXPECT_FALSE(pole->CanBePlacedHere());

  // Cutting the trees hit first, one by one, opens the line; it takes at least one cut.
  int cuts = 0;
  for (; cuts < 3 && !pole->CanBePlacedHere(); ++cuts) {
    std::optional<engine::RaycastHit> hit;
    for (std::size_t i = 0; i < 2 && !hit; ++i) {
      auto line = w.world().physics().Linecast(pole->Targets()[i]->position(), from[i]->position());
      if (line && line->collider->object().GetComponentInParent<InteractiveTree>()) hit = line;
    }
    ASSERT_TRUE(hit);
    hit->collider->object().GetComponentInParent<InteractiveTree>()->BeginInteract(
        {InteractionMode::TreeCut, engine::Vec3(0.0f)});
  }
  EXPECT_GE(cuts, 1);
  EXPECT_TRUE(pole->CanBePlacedHere());
  EXPECT_EQ(MoneyStats::Of(w.world()).CurrentMoney(), 5000 - cuts * InteractiveTree::kCutCost);
}

}  // namespace
}  // namespace game
