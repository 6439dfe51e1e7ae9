#include "game/persistence/placed_pole_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/object.h"
#include "support/test_world.h"

namespace game {
namespace {

class PlacedPoleDataTest : public ::testing::Test {
 protected:
  PlacedPoleDataTest() : world_({nullptr}), parent_(world_.world(), "parent") {
    parent_.transform().SetLocalPosition({10.0f, 1.0f, -5.0f});
    left_ = &parent_.CreateChild("left")->transform();
    right_ = &parent_.CreateChild("right")->transform();
    building_ = &parent_.CreateChild("target")->transform();
    left_->SetLocalPosition({-0.5f, 2.0f, 0.0f});
    right_->SetLocalPosition({0.5f, 2.0f, 0.0f});
    building_->SetLocalPosition({3.0f, 0.0f, 4.0f});
  }

  testing_support::TestWorld world_;
  engine::Object parent_;
  engine::Transform* left_ = nullptr;
  engine::Transform* right_ = nullptr;
  engine::Transform* building_ = nullptr;
};

TEST_F(PlacedPoleDataTest, TakesTheWorldPositionsOfItsTransformsWhenMade) {
  std::vector<engine::Transform*> targets{left_, right_, building_};
  PlacedPoleData data(PoleType::Red, {1.0f, 0.0f, 2.0f}, targets, 0.7f, 2, 15, -3, true, true, building_,
                      false);
  parent_.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});  // later moves are not followed

  EXPECT_EQ(data.PoleType(), PoleType::Red);
  EXPECT_EQ(data.PolePosition(), engine::Vec3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(data.TargetPositions()[0], engine::Vec3(9.5f, 3.0f, -5.0f));
  EXPECT_EQ(data.TargetPositions()[1], engine::Vec3(10.5f, 3.0f, -5.0f));
  EXPECT_EQ(data.EnergyLevel(), 0.7f);
  EXPECT_EQ(data.ChildCount(), 2);
  EXPECT_EQ(data.ID(), 15);
  EXPECT_EQ(data.ParentID(), -3);
  EXPECT_TRUE(data.IsInBuilding());
  EXPECT_TRUE(data.IsPlaced());
  EXPECT_EQ(data.BuildingTargetPos(), engine::Vec3(13.0f, 1.0f, -1.0f));
  EXPECT_FALSE(data.CanPlacePoles());
}

TEST_F(PlacedPoleDataTest, OnOpenGroundTheBuildingTargetIsTheOrigin) {
  std::vector<engine::Transform*> targets{left_, right_};
  PlacedPoleData data(PoleType::Yellow, {1.0f, 0.0f, 2.0f}, targets, 1.0f, 0, 1, -1, false, true, nullptr,
                      true);
  EXPECT_EQ(data.BuildingTargetPos(), engine::Vec3(0.0f));
  EXPECT_FALSE(data.IsInBuilding());
}

TEST_F(PlacedPoleDataTest, AMissingTargetReadsAsTheOrigin) {
  std::vector<engine::Transform*> one{left_};
  PlacedPoleData data(PoleType::Blue, {0.0f, 0.0f, 0.0f}, one, 1.0f, 0, 1, -1, false, true, nullptr, true);
  EXPECT_EQ(data.TargetPositions()[0], engine::Vec3(9.5f, 3.0f, -5.0f));
  EXPECT_EQ(data.TargetPositions()[1], engine::Vec3(0.0f));
  std::vector<engine::Transform*> nulls{nullptr, right_};
  PlacedPoleData other(PoleType::Blue, {0.0f, 0.0f, 0.0f}, nulls, 1.0f, 0, 1, -1, false, true, nullptr, true);
  EXPECT_EQ(other.TargetPositions()[0], engine::Vec3(0.0f));
  EXPECT_EQ(other.TargetPositions()[1], engine::Vec3(10.5f, 3.0f, -5.0f));
}

TEST(PlacedPoleData, PlainConstructorTakesFieldsInDeclarationOrderAndUpdatesChangeTwoOfThem) {
  PlacedPoleData data(PoleType::Blue, {1.0f, 2.0f, 3.0f}, {engine::Vec3(4.0f), engine::Vec3(5.0f)}, 0.4f, 3,
                      true, 21, 20, {6.0f, 7.0f, 8.0f}, false, true);
  EXPECT_EQ(data.PoleType(), PoleType::Blue);
  EXPECT_EQ(data.PolePosition(), engine::Vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(data.TargetPositions()[0], engine::Vec3(4.0f));
  EXPECT_EQ(data.TargetPositions()[1], engine::Vec3(5.0f));
  EXPECT_EQ(data.EnergyLevel(), 0.4f);
  EXPECT_EQ(data.ChildCount(), 3);
  EXPECT_TRUE(data.IsInBuilding());
  EXPECT_EQ(data.ID(), 21);
  EXPECT_EQ(data.ParentID(), 20);
  EXPECT_EQ(data.BuildingTargetPos(), engine::Vec3(6.0f, 7.0f, 8.0f));
  EXPECT_FALSE(data.IsPlaced());
  EXPECT_TRUE(data.CanPlacePoles());

  data.UpdateChildCount(0);
  data.UpdateCanPlace(false);
  EXPECT_EQ(data.ChildCount(), 0);
  EXPECT_FALSE(data.CanPlacePoles());
}

}  // namespace
}  // namespace game
