// The placement test around obstacles, buildings and trees, and the building search.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/network/visuals/pole_transparency_controller.h"
#include "network_world.h"

namespace network_test {
namespace {

// A tall box on the obstacle layer: hides what lies behind it from a wire's line.
engine::Object& AddWall(NetworkWorld& w, Vec3 at, Vec3 size) {
  engine::Object* wall = w.scene().CreateRoot("Wall");
  wall->SetLayer(w.world().layers().ByName("Obstacle"));
  wall->transform().SetPosition(at);
  auto* box = wall->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, size.y * 0.5f, 0});
  box->SetSize(size);
  return *wall;
}

// A child dragged out of station 0 and held at `at`.
game::ElectricPole& HoldChild(NetworkWorld& w, Vec3 at,
                              InteractionMode mode = InteractionMode::YellowPolePlant) {
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({mode, station.transform().position()});
  station.ContinueInteract({mode, at});
  return *station.ChildPole();
}

TEST(PlacementTest, AnObstacleInTheFootprintBlocksAndItsReleaseCostsNothing) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}, .rocks = {{0, 0, 2.5f}}});
  game::ElectricPole& child = HoldChild(w, {0, 0, 2});
  EXPECT_FALSE(child.CanBePlacedHere());
  EXPECT_FALSE(child.LineRenderers()[0]->enabled());
  w.station(0).ContinueInteract({InteractionMode::YellowPolePlant, {2, 0, 1}});
  EXPECT_TRUE(child.CanBePlacedHere());
  EXPECT_TRUE(child.LineRenderers()[0]->enabled());
  w.station(0).ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, 2}});
  w.station(0).EndInteract({InteractionMode::YellowPolePlant, Vec3(0.0f)});
  EXPECT_FALSE(child.object().activeSelf());
  EXPECT_TRUE(w.station(0).CanPlacePoles());
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5000);
}

// The drag step's answer serves the pole's feedback for the rest of the frame, but only while nothing
// the test reads has changed: a collider that arrives, or the pole moved again, means a new test.
TEST(PlacementTest, TheFramesAnswerIsTestedAnewOnceSomethingChanged) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole& child = HoldChild(w, {0, 0, 2});
  EXPECT_TRUE(child.CanBePlacedHereThisFrame());
  engine::Object& wall = AddWall(w, {0, 0, 2}, {1, 1, 1});
  EXPECT_FALSE(child.CanBePlacedHereThisFrame());
  EXPECT_FALSE(child.CanBePlacedHere());
  w.station(0).ContinueInteract({InteractionMode::YellowPolePlant, {2, 0, 1}});
  EXPECT_TRUE(child.CanBePlacedHereThisFrame());
  child.transform().SetPosition({0, 0, 2});
  EXPECT_FALSE(child.CanBePlacedHereThisFrame());
  wall.SetActive(false);
  EXPECT_TRUE(child.CanBePlacedHereThisFrame());
  // The feedback follows: drawn opaque where the pole may stand, half transparent where it may not.
  wall.SetActive(true);
  w.world().Step();
  const auto* feedback = child.object().GetComponent<game::PoleTransparencyController>();
  ASSERT_NE(feedback, nullptr);
  EXPECT_TRUE(feedback->IsTransparent());
  w.station(0).ContinueInteract({InteractionMode::YellowPolePlant, {2, 0, 1}});
  w.world().Step();
  EXPECT_FALSE(feedback->IsTransparent());
}

TEST(PlacementTest, IgnoresThePolesOwnColliderButNotItsParents) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole& child = HoldChild(w, {0, 0, 0.5f});
  ASSERT_NE(child.OwnCollider(), nullptr);
  // Still over the station's own collider.
  EXPECT_FALSE(child.CanBePlacedHere());
  w.station(0).ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, 2}});
  EXPECT_TRUE(child.CanBePlacedHere());
  w.station(0).EndInteract({InteractionMode::YellowPolePlant, Vec3(0.0f)});
  // Planted, it still passes its own test every frame.
  EXPECT_TRUE(child.object().activeSelf());
  EXPECT_TRUE(child.CanBePlacedHere());
}

TEST(PlacementTest, AReleaseWithoutADragStepIsTestedAtTheParentsPosition) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  w.station(0).BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  game::ElectricPole* child = w.station(0).ChildPole();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->transform().position(), Vec3(0, 0, 0));
  w.station(0).EndInteract({InteractionMode::YellowPolePlant, Vec3(0.0f)});
  EXPECT_FALSE(child->object().activeSelf());
  EXPECT_TRUE(w.station(0).CanPlacePoles());
}

struct BuildingCase {
  const char* name;
  PoleType houseType;
  bool powered;
  bool allowed;  // the pole may stand on the building's spot, and previews an attachment there
};

class BuildingFootprintTest : public testing::TestWithParam<BuildingCase> {};

INSTANTIATE_TEST_SUITE_P(Buildings, BuildingFootprintTest,
                         testing::Values(BuildingCase{"UnpoweredSameColour", PoleType::Yellow, false, true},
                                         BuildingCase{"PoweredSameColour", PoleType::Yellow, true, false},
                                         BuildingCase{"UnpoweredOtherColour", PoleType::Blue, false, false}),
                         [](const testing::TestParamInfo<BuildingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_P(BuildingFootprintTest, OnlyAnUnpoweredBuildingOfThePolesColourLetsItStand) {
  const BuildingCase& c = GetParam();
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}, .houses = {{c.houseType, {0, 0, 2.5f}}}});
  if (c.powered) w.house(0).PowerBuilding(true);
  game::ElectricPole& child = HoldChild(w, {0, 0, 2});
  EXPECT_EQ(child.CanBePlacedHere(), c.allowed);
  EXPECT_EQ(child.IsNearBuilding(), c.allowed);
  // The preview hides the pole; without one it stays in sight.
  EXPECT_EQ(child.Mesh()->object().activeSelf(), !c.allowed);
}

TEST(PlacementTest, AWireIsBlockedOnlyByAnUncutTreeAsItsFirstHit) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}, .trees = {{0, 0, 1.3f}}});
  game::ElectricPole& child = HoldChild(w, {0, 0, 3});
  EXPECT_FALSE(child.CanBePlacedHere());
  EXPECT_FALSE(child.LineRenderers()[1]->enabled());
  w.tree(0).Cut(false);
  EXPECT_TRUE(child.CanBePlacedHere());
  w.station(0).ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, 3}});
  EXPECT_TRUE(child.LineRenderers()[1]->enabled());
  w.station(0).EndInteract({InteractionMode::YellowPolePlant, Vec3(0.0f)});
  EXPECT_TRUE(child.object().activeSelf());
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 4900);
}

TEST(PlacementTest, ATreeBehindAnotherObstacleOnTheLineDoesNotBlock) {
  NetworkWorld w({.stations = {{PoleType::Red, {0, 0, 0}}}, .trees = {{0, 0, 2}}});
  game::ElectricPole& child = HoldChild(w, {0, 0, 6}, InteractionMode::RedPolePlant);
  EXPECT_FALSE(child.CanBePlacedHere());
  AddWall(w, {0, 0, 4}, {3, 3, 0.2f});
  EXPECT_TRUE(child.CanBePlacedHere());
}

TEST(PlacementTest, AnObstacleOnTheWireOtherThanATreeDoesNotBlock) {
  NetworkWorld w({.stations = {{PoleType::Red, {0, 0, 0}}}});
  AddWall(w, {0, 0, 3}, {3, 3, 0.2f});
  game::ElectricPole& child = HoldChild(w, {0, 0, 6}, InteractionMode::RedPolePlant);
  EXPECT_TRUE(child.CanBePlacedHere());
}

TEST(BuildingSearch, FindsTheFirstMatchingBuildingInOverlapOrderAndKeepsItOnAMiss) {
  // Both houses lie within 0.5 of the pole; House0's collider came alive first.
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}},
                  .houses = {{PoleType::Yellow, {1.0f, 0, 2.5f}}, {PoleType::Yellow, {-1.0f, 0, 2.5f}}}});
  game::ElectricPole& child = HoldChild(w, {0, 0, 2.5f});
  ASSERT_TRUE(child.IsNearBuilding());
  EXPECT_EQ(child.Building(), &w.house(0));
  w.house(0).PowerBuilding(true);
  ASSERT_TRUE(child.IsNearBuilding());
  EXPECT_EQ(child.Building(), &w.house(1));
  w.station(0).ContinueInteract({InteractionMode::YellowPolePlant, {2, 0, 0}});
  EXPECT_FALSE(child.IsNearBuilding());
  EXPECT_EQ(child.Building(), &w.house(1));
}

}  // namespace
}  // namespace network_test
