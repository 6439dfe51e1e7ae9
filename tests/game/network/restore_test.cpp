// Restoring poles from saved records, as the pole save handler does at map start, and handing records
// to the saver.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/network/visuals/price_panel.h"
#include "network_world.h"

namespace network_test {
namespace {

// Builds a record with saved values that a test can tell apart from a fresh pole's. By default it
// describes a placed ground pole that may still feed others.
game::PlacedPoleData Record(PoleType type, Vec3 at, std::int32_t id, std::int32_t parent,
                            std::int32_t children, bool inBuilding = false, Vec3 buildingTarget = Vec3(0.0f),
                            bool canPlace = true, bool placed = true) {
  // Where the two wires start: 0.4 to either side, 2.1 up and 2 units back along Z. A pole at (3,
  // 0, 4) gets (2.6, 2.1, 2) and (3.4, 2.1, 2).
  std::array<Vec3, 2> from = {at + Vec3(-0.4f, 2.1f, -2), at + Vec3(0.4f, 2.1f, -2)};
  // Designated initializers must follow the order in which the fields are declared, so reordering
  // the struct breaks this call at compile time.
  return game::PlacedPoleData({.poleType = type,
                               .polePosition = at,
                               .targetPositions = from,
                               .energyLevel = 0.8f,
                               .childCount = children,
                               .isInBuilding = inBuilding,
                               .id = id,
                               .parentID = parent,
                               .buildingTargetPos = buildingTarget,
                               .isPlaced = placed,
                               .canPlace = canPlace});
}

// What the pole save handler does with each record.
game::ElectricPole* Restore(NetworkWorld& w, const game::PlacedPoleData& record) {
  // The colour's number doubles as the number of its plant mode, which picks the pool to draw
  // from.
  game::ElectricPole* pole =
      w.pool().GetPole(static_cast<InteractionMode>(static_cast<int>(record.PoleType())));
  // SetState decides by the record whether the pole is activated, so a copy may stay inactive even
  // after this call. It needs the pool to report the restored ID.
  pole->SetState(record, &w.pool());
  return pole;
}

TEST(Restore, PlacesThePoleWithItsWiresChildCountAndFlags) {
  NetworkWorld w;
  // Two children and a closed red place, though no child exists in this world: both values have to
  // come from the record and not from counting poles.
  game::PlacedPoleData record = Record(PoleType::Red, {3, 0, 4}, 3, -10, 2, false, Vec3(0.0f), false);
  game::ElectricPole* pole = Restore(w, record);
  EXPECT_TRUE(pole->object().activeSelf());
  EXPECT_EQ(pole->transform().position(), Vec3(3, 0, 4));
  EXPECT_EQ(pole->ID(), 3);
  EXPECT_EQ(pole->ParentID(), -10);
  EXPECT_EQ(pole->EnergyLevel(), 0.8f);
  // The record holds no distance, so this value comes from the red pole itself.
  EXPECT_EQ(pole->Distance(), 10.0f);
  EXPECT_EQ(pole->ChildCount(), 2);
  EXPECT_FALSE(pole->CanPlacePoles());
  EXPECT_TRUE(pole->Mesh()->object().activeSelf());
  EXPECT_TRUE(pole->object().FindChild("GreenCircle")->activeSelf());
  EXPECT_TRUE(pole->object().FindChild("EnergyBar")->activeSelf());
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::LineRenderer& wire = *pole->LineRenderers()[i];
    EXPECT_TRUE(wire.enabled());
    // A wire's start comes from the record, as the parent may not be there to ask. Its end is the
    // pole's own target, which already stands in the right place because the position was set.
    EXPECT_EQ(wire.GetPosition(0), record.TargetPositions()[i]);
    EXPECT_EQ(wire.GetPosition(1), pole->Targets()[i]->position());
    EXPECT_EQ(wire.startWidth(), 0.15f);
  }
  ASSERT_NE(pole->PlacedData(), nullptr);
  // The record is compared as a whole, so a field lost during the restore fails here even without
  // a check of its own.
  EXPECT_EQ(*pole->PlacedData(), record);
  EXPECT_FALSE(pole->HasWireSource());
}

TEST(Restore, APoleInABuildingIsHiddenAndBothWiresEndAtTheSavedPoint) {
  NetworkWorld w;
  Vec3 target(5, 1.6f, 5);
  game::ElectricPole* pole = Restore(w, Record(PoleType::Yellow, {5, 0, 4.5f}, 4, 3, 0, true, target));
  EXPECT_FALSE(pole->Mesh()->object().activeSelf());
  EXPECT_FALSE(pole->object().FindChild("EnergyBar")->activeSelf());
  EXPECT_FALSE(pole->object().FindChild("GreenCircle")->activeSelf());
  EXPECT_EQ(pole->OwnCollider(), nullptr);
  // The house takes the pole's place: both wires meet in one saved point instead of ending at the
  // pole's two separate targets, which are hidden with it.
  for (const engine::LineRenderer* wire : pole->LineRenderers()) EXPECT_EQ(wire->GetPosition(1), target);
  // A mode switch never tags a pole in a building.
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_FALSE(pole->object().FindChild("PriceTag")->GetComponent<game::PricePanel>()->IsShown());
}

TEST(Restore, ARecordNotMarkedPlacedLeavesThePoleInItsPool) {
  NetworkWorld w;
  game::ElectricPole* pole =
      Restore(w, Record(PoleType::Blue, {1, 0, 1}, 9, -10, 0, false, Vec3(0.0f), true, false));
  EXPECT_FALSE(pole->object().activeSelf());
  // The ID 9 is neither given to the pole nor reported to the pool. Otherwise new poles would
  // start at 10 because of a pole that does not stand.
  EXPECT_EQ(pole->ID(), 0);
  EXPECT_EQ(w.pool().CurrentID(), 0);
}

TEST(Restore, NewPolesTakeIdsAboveTheHighestRestoredOne) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {-10, 0, -10}}}});
  // The highest ID comes first on purpose: restoring 3 and 7 afterwards must not pull the counter
  // down from 12. The ID also serves as the x position, which keeps the poles apart.
  for (std::int32_t id : {12, 3, 7})
    Restore(w, Record(PoleType::Yellow, {static_cast<float>(id), 0, 0}, id, -10, 0));
  game::ElectricPole* fresh = w.Drag(w.station(0), {-10, 0, -8}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(fresh && fresh->object().activeSelf());
  EXPECT_EQ(fresh->ID(), 13);
  // Every restored pole and the new one are in the registry, in order of hand-out.
  std::vector<std::int32_t> ids;
  for (game::ElectricPole* p : w.pool().Poles()) ids.push_back(p->ID());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{12, 3, 7, 13}));
}

TEST(Restore, APoleFedByAStationKeepsItsParentAndItsRemovalReadiesTheStation) {
  // The flag brings the station back as already feeding a pole. The record's parent -10 is the ID
  // of this first station, and that number is the link the removal follows.
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}, .stationFlags = std::vector<bool>{false}});
  game::ElectricPole* pole = Restore(w, Record(PoleType::Yellow, {0, 0, 2}, 1, -10, 0));
  ASSERT_FALSE(w.station(0).CanPlacePoles());
  pole->BeginInteract({InteractionMode::TreeCut, pole->transform().position()});
  EXPECT_TRUE(w.station(0).CanPlacePoles());
  // Restoring takes no money, so the refund of 100 comes on top of the full 5000.
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5100);
}

TEST(Restore, ARestoredChildFindsItsRestoredParentWhenRemoved) {
  NetworkWorld w;
  game::ElectricPole* parent =
      Restore(w, Record(PoleType::Blue, {0, 0, 2}, 5, -10, 1, false, Vec3(0.0f), true));
  // The parent is named by its ID 5 alone. The removal has to find that pole through the registry
  // and lower its count from 1 to 0, in the pole and in its record.
  game::ElectricPole* child = Restore(w, Record(PoleType::Yellow, {0, 0, 5}, 6, 5, 0));
  child->BeginInteract({InteractionMode::TreeCut, child->transform().position()});
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_EQ(parent->PlacedData()->ChildCount(), 0);
}

TEST(Restore, ARestoredPoleIsTestedOnItsFootprintAlone) {
  // The saved wire runs through a tree; without a wire source it is not looked at.
  NetworkWorld w({.trees = {{0, 0, 1}}});
  game::ElectricPole* pole = Restore(w, Record(PoleType::Yellow, {0, 0, 2}, 1, -10, 0));
  EXPECT_TRUE(pole->CanBePlacedHere());
  // A second pole 0.3 to the side overlaps the first. The first now fails, which shows that its
  // footprint is still tested although its wire is not.
  Restore(w, Record(PoleType::Yellow, {0.3f, 0, 2}, 2, -10, 0));
  EXPECT_FALSE(pole->CanBePlacedHere());
}

TEST(PlacedData, IsNoneBeforePlacingAndCarriesTheCurrentChildCount) {
  NetworkWorld w({.stations = {{PoleType::Blue, {0, 0, 0}}}});
  w.station(0).BeginInteract({InteractionMode::BluePolePlant, {0, 0, 0}});
  // A pole in mid-drag has no record to give, so the saver has nothing to write for it.
  EXPECT_FALSE(w.station(0).ChildPole()->GetPlacedData().has_value());
  w.station(0).ContinueInteract({InteractionMode::BluePolePlant, {0, 0, 4}});
  // Taken before the release, while the station still holds the dragged child.
  game::ElectricPole* pole = w.station(0).ChildPole();
  w.station(0).EndInteract({InteractionMode::BluePolePlant, Vec3(0.0f)});
  w.Drag(*pole, {0, 0, 8}, InteractionMode::BluePolePlant);
  w.Drag(*pole, {4, 0, 4}, InteractionMode::YellowPolePlant);
  auto record = pole->GetPlacedData();
  ASSERT_TRUE(record.has_value());
  // Both children were added after the pole was placed, so the record has to follow the count; one
  // frozen at placing would say 0.
  EXPECT_EQ(record->ChildCount(), 2);
  // The position of the last drag step, not the zero vector passed to the release.
  EXPECT_EQ(record->PolePosition(), Vec3(0, 0, 4));
  EXPECT_EQ(record->ParentID(), -10);
  EXPECT_FALSE(record->IsInBuilding());
  EXPECT_EQ(record->BuildingTargetPos(), Vec3(0.0f));
}

}  // namespace
}  // namespace network_test
