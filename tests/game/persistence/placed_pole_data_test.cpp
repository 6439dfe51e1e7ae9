/*
 * Checks how a pole record takes its positions from scene transforms and how it holds its values
 * afterwards. The first two tests share a fixture whose three targets hang under an offset parent,
 * so a local position read in place of a world one would fail. The last test needs no scene: it
 * builds a record from a definition, reads the fields back, copies the record through Values() and
 * then changes two fields.
 */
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

  // Declared before parent_, whose constructor takes this world. Members are built in this order
  // and destroyed in reverse, so the object goes before the world it was made in.
  testing_support::TestWorld world_;
  engine::Object parent_;
  engine::Transform* left_ = nullptr;
  engine::Transform* right_ = nullptr;
  engine::Transform* building_ = nullptr;
};

TEST_F(PlacedPoleDataTest, AttachmentPointsAreTheWorldPositionsOfTheFirstTwoTargetsWhenTaken) {
  // Three targets go in and two points come out, so the building in third place does not affect
  // the result. For the left one, parent (10, 1, -5) plus local (-0.5, 2, 0) gives (9.5, 3, -5).
  std::vector<engine::Transform*> targets{left_, right_, building_};
  std::array<engine::Vec3, 2> points = PlacedPoleData::AttachmentPoints(targets);
  EXPECT_EQ(PlacedPoleData::PointOrOrigin(building_), engine::Vec3(13.0f, 1.0f, -1.0f));
  EXPECT_EQ(PlacedPoleData::PointOrOrigin(nullptr), engine::Vec3(0.0f));
  parent_.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});  // later moves are not followed
  EXPECT_EQ(points[0], engine::Vec3(9.5f, 3.0f, -5.0f));
  EXPECT_EQ(points[1], engine::Vec3(10.5f, 3.0f, -5.0f));
}

TEST_F(PlacedPoleDataTest, AMissingTargetReadsAsTheOrigin) {
  std::vector<engine::Transform*> one{left_};
  std::array<engine::Vec3, 2> points = PlacedPoleData::AttachmentPoints(one);
  EXPECT_EQ(points[0], engine::Vec3(9.5f, 3.0f, -5.0f));
  EXPECT_EQ(points[1], engine::Vec3(0.0f));
  // A null entry keeps its place: index 0 becomes the origin and right_ still fills index 1
  // instead of moving up.
  std::vector<engine::Transform*> nulls{nullptr, right_};
  points = PlacedPoleData::AttachmentPoints(nulls);
  EXPECT_EQ(points[0], engine::Vec3(0.0f));
  EXPECT_EQ(points[1], engine::Vec3(10.5f, 3.0f, -5.0f));
}

TEST(PlacedPoleData, TheDefinitionNamesEveryFieldAndUpdatesChangeTwoOfThem) {
  PlacedPoleData data({.poleType = PoleType::Blue,
                       .polePosition = {1.0f, 2.0f, 3.0f},
                       .targetPositions = {engine::Vec3(4.0f), engine::Vec3(5.0f)},
                       .energyLevel = 0.4f,
                       .childCount = 3,
                       .isInBuilding = true,
                       .id = 21,
                       .parentID = 20,
                       .buildingTargetPos = {6.0f, 7.0f, 8.0f},
                       .isPlaced = false,
                       .canPlace = true});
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
  // A record rebuilt from Values() has to compare equal, so a compared field dropped on the way
  // out would show here.
  EXPECT_EQ(PlacedPoleData(data.Values()), data);

  data.UpdateChildCount(0);
  data.UpdateCanPlace(false);
  EXPECT_EQ(data.ChildCount(), 0);
  EXPECT_FALSE(data.CanPlacePoles());
}

}  // namespace
}  // namespace game
