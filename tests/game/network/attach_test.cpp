// Attaching a pole to a building: the preview, the power-up chain and the charge that comes after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "network_world.h"

namespace network_test {
namespace {

// Station 0 at the origin; house 0 of the station's colour 2.5 units along +Z, 0.25 beyond a pole held
// at z = 1.5.
NetworkSetup HouseAhead(PoleType type = PoleType::Yellow) {
  // House 0's box is 1.5 units wide, so its near face is at 2.5 - 0.75 = 1.75, a quarter unit past
  // z = 1.5. Naming the house in an order also makes NetworkWorld create the order controller that
  // orders() looks up.
  return {.stations = {{type, {0, 0, 0}}}, .houses = {{type, {0, 0, 2.5f}}}, .orders = {{0}}};
}

TEST(AttachPreview, HidesTheChildAndRunsBothWiresToTheBuildingsTarget) {
  NetworkWorld w(HouseAhead());
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  game::ElectricPole& child = *station.ChildPole();
  station.ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, 1.5f}});
  EXPECT_FALSE(child.Mesh()->object().activeSelf());
  EXPECT_FALSE(child.object().FindChild("EnergyBar")->activeSelf());
  const Vec3 target = w.house(0).Target()->position();
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::LineRenderer& wire = *child.LineRenderers()[i];
    EXPECT_TRUE(wire.enabled());
    EXPECT_EQ(wire.GetPosition(0), station.Targets()[i]->position());
    EXPECT_EQ(wire.GetPosition(1), target);
  }
  // Nothing is decided while previewing: the station is still ready and the building unpowered.
  EXPECT_TRUE(station.CanPlacePoles());
  EXPECT_FALSE(w.house(0).IsBeingPowered());
  // From this point the house's box is about 2.47 away, too far to attach but still inside the
  // yellow reach of 3. The hidden mesh must return and the wire must end on the pole's own target
  // again.
  station.ContinueInteract({InteractionMode::YellowPolePlant, {2.5f, 0, 0}});
  EXPECT_TRUE(child.Mesh()->object().activeSelf());
  EXPECT_EQ(child.LineRenderers()[0]->GetPosition(1), child.Targets()[0]->position());
}

TEST(AttachPreview, NoPreviewNearAPoweredBuildingOrOneOfAnotherColour) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}},
                  .houses = {{PoleType::Yellow, {0, 0, 2.5f}}, {PoleType::Blue, {0, 0, -2.5f}}}});
  // Powered before the drag starts, so z = 1.5 faces a house of the right colour that already has
  // power. z = -1.5 faces the unpowered blue house across the same 0.25 gap, so each pass has a
  // single reason to refuse.
  w.house(0).PowerBuilding(true);
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  game::ElectricPole& child = *station.ChildPole();
  for (float z : {1.5f, -1.5f}) {
    station.ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, z}});
    EXPECT_TRUE(child.Mesh()->object().activeSelf()) << z;
    EXPECT_FALSE(child.LineRenderers()[0]->enabled()) << z;
  }
}

TEST(AttachCharge, ThePoleIsChargedAndTheStationUsedBeforeTheOrderCompletes) {
  NetworkWorld w(HouseAhead());
  w.orders().EnqueueOrders();
  w.orders().GenerateNextOrder();
  std::vector<std::string> log;
  // The handlers hold references to log, which is declared before life and so is destroyed after
  // it.
  engine::Lifetime life;
  // Null until the press. The completion handler captures the variable itself, not its value, so
  // it sees the pole assigned just before the release.
  game::ElectricPole* child = nullptr;
  game::ElectricStation& station = w.station(0);
  game::MoneyStats::PlayerPayed.Subscribe(life, [&](int v) { log.push_back("Payed " + std::to_string(v)); });
  game::MoneyStats::PlayerCharged.Subscribe(life,
                                            [&](int v) { log.push_back("Charged " + std::to_string(v)); });
  game::MoneyStats::RunOutOfMoney.Subscribe(life, [&] { log.push_back("RunOutOfMoney"); });
  // What a save handler finds at the completion: the building powered, the new pole's record, the pole
  // paid for, the reward in the money and the station used.
  w.orders().OrderCompleted.Subscribe(life, [&] {
    auto record = child ? child->GetPlacedData() : std::nullopt;
    log.push_back(std::string("OrderCompleted: ") + (w.house(0).IsBeingPowered() ? "powered" : "unpowered") +
                  ", money " + std::to_string(game::MoneyStats::Of(w.world()).CurrentMoney()) + ", record " +
                  (record && record->IsInBuilding() ? "in building" : "missing") + ", station " +
                  (station.CanPlacePoles() ? "ready" : "used"));
  });
  // The last pole's price runs the money below a yellow pole's for a moment: the reward makes it good,
  // so the player has not run out.
  game::MoneyStats::Of(w.world()).SetMoney(150);
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  child = station.ChildPole();
  station.ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, 1.5f}});
  // The power-up, the charge and the completion all run inside this call, since the log is read
  // next without a world step.
  station.EndInteract({InteractionMode::YellowPolePlant, Vec3(0.0f)});
  // Comparing the whole log fixes the order and also proves that RunOutOfMoney never fired. 150 -
  // 100 leaves 50, and 50 + 500 gives the 550 that the completion handler reads.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Charged 100", "Payed 500",
                     "OrderCompleted: powered, money 550, record in building, station used"}));
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 550);
  EXPECT_EQ(station.ChildPole(), nullptr);
}

TEST(AttachRecord, HoldsTheBuildingsTargetAndTheParentsPoints) {
  NetworkWorld w(HouseAhead());
  game::ElectricPole* child = w.Drag(w.station(0), {0, 0, 1.5f}, InteractionMode::YellowPolePlant);
  ASSERT_NE(child, nullptr);
  const game::PlacedPoleData* record = child->PlacedData();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->IsInBuilding());
  EXPECT_TRUE(record->IsPlaced());
  EXPECT_TRUE(record->CanPlacePoles());
  EXPECT_EQ(record->BuildingTargetPos(), w.house(0).Target()->position());
  // The stored points are the parent's, where the wires start, rather than the attached pole's
  // own.
  EXPECT_EQ(record->TargetPositions()[1], w.station(0).Targets()[1]->position());
  // A station's ID is its list index minus ten, so station 0 is -10, while pole IDs from a new
  // pool begin at 1.
  EXPECT_EQ(record->ParentID(), -10);
  EXPECT_EQ(record->ID(), 1);
  EXPECT_FALSE(child->Mesh()->object().activeSelf());
  EXPECT_FALSE(child->object().FindChild("GreenCircle")->activeSelf());
}

TEST(AttachTouch, AnAttachedPoleHasNoColliderLeftToPress) {
  NetworkWorld w(HouseAhead());
  game::ElectricPole* child = w.Drag(w.station(0), {0, 0, 1.5f}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(child && child->PlacedData() && child->PlacedData()->IsInBuilding());
  EXPECT_EQ(child->OwnCollider(), nullptr);
  for (engine::Collider* c : w.world().physics().OverlapSphere(child->transform().position(), 3.0f))
    EXPECT_EQ(c->object().GetComponentInParent<game::ElectricPole>(), nullptr) << c->object().Path();
}

TEST(AttachFromPole, APoleFedByAPoleCountsItsChildAndAttaches) {
  // The house's near face is at z = 4.25. The first pole at 2 is 2.25 short of it and stands on
  // the ground; the second at 4 is 0.25 short and attaches.
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}, .houses = {{PoleType::Yellow, {0, 0, 5}}}});
  game::ElectricPole* first = w.Drag(w.station(0), {0, 0, 2}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(first && first->object().activeSelf());
  game::ElectricPole* second = w.Drag(*first, {0, 0, 4}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(second && second->PlacedData());
  EXPECT_TRUE(second->PlacedData()->IsInBuilding());
  EXPECT_TRUE(w.house(0).IsBeingPowered());
  // The count must agree on the live pole and in its record, even though the child attached to a
  // house instead of standing on the ground.
  EXPECT_EQ(first->ChildCount(), 1);
  EXPECT_EQ(first->PlacedData()->ChildCount(), 1);
  // No order exists in this world, so no reward hides the cost: 5000 - 2 * 100 = 4800.
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 4800);
}

}  // namespace
}  // namespace network_test
