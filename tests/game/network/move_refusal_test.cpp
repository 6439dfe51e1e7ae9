// Why a move is refused: the reason found for a dragged pole that cannot stand, for a refused release and
// for a press that starts nothing, as the caption and the trace get it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/network/move_refusal.h"
#include "game/network/visuals/pole_transparency_controller.h"
#include "network_world.h"

namespace network_test {
namespace {

using game::MoveRefusal;
using game::RefusalNotice;
using game::RefusalPhase;
using game::RefusalReason;

// Every notice raised while it lives.
struct Notices {
  explicit Notices() {
    MoveRefusal::Explained.Subscribe(owner, [this](RefusalNotice n) { seen.push_back(n); });
  }
  std::vector<RefusalReason> Of(RefusalPhase phase) const {
    std::vector<RefusalReason> out;
    for (const RefusalNotice& n : seen)
      if (n.phase == phase) out.push_back(n.reason);
    return out;
  }
  engine::Lifetime owner;
  std::vector<RefusalNotice> seen;
};

// A flat box on the obstacle layer drawn as water, as the maps' rivers are.
void AddWater(NetworkWorld& w, Vec3 at) {
  engine::Object* water = w.scene().CreateRoot("River");
  water->SetLayer(w.world().layers().ByName("Obstacle"));
  water->transform().SetPosition(at);
  auto* box = water->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 0.05f, 0});
  box->SetSize({2, 0.2f, 2});
  water->AddComponent<engine::MeshRenderer>()->SetMesh("water");
}

struct DragCase {
  const char* name;
  Vec3 to;  // where the finger lets go, out of the yellow station at the origin
  RefusalReason during;
  bool refused;
};

class RefusedDragTest : public testing::TestWithParam<DragCase> {};

INSTANTIATE_TEST_SUITE_P(
    Obstacles, RefusedDragTest,
    testing::Values(DragCase{"Rock", {0, 0, 2}, RefusalReason::kRock, true},
                    DragCase{"Water", {-2, 0, 0}, RefusalReason::kWater, true},
                    DragCase{"TreeOnTheSpot", {2, 0, 0}, RefusalReason::kTree, true},
                    DragCase{"TreeOnTheWire", {0, 0, -2.8f}, RefusalReason::kTree, true},
                    DragCase{"HouseOfAnotherColour", {2, 0, 2}, RefusalReason::kOtherColour, true},
                    DragCase{"PoweredHouse", {-2, 0, -2}, RefusalReason::kPoweredHouse, true},
                    DragCase{"OnTheStation", {0, 0, 0.3f}, RefusalReason::kTooClose, true},
                    // Beyond the reach the pole stops at its edge, where it may stand: planted there.
                    DragCase{"OutOfReach", {-2, 0, 5}, RefusalReason::kOutOfReach, false},
                    DragCase{"OpenGround", {1.2f, 0, -1.2f}, RefusalReason::kNone, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RefusedDragTest, TellsTheFirstBlockerWhileDraggingAndAtTheRelease) {
  const DragCase& c = GetParam();
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}},
                  .houses = {{PoleType::Blue, {2, 0, 2}}, {PoleType::Yellow, {-2, 0, -2}}},
                  .trees = {{2, 0, 0}, {0, 0, -1.5f}},
                  .rocks = {{0, 0, 2.2f}}});
  AddWater(w, {-2.5f, 0, 0});
  w.house(1).PowerBuilding(true);
  Notices notices;
  game::ElectricStation& station = w.station(0);
  const InteractionMode mode = InteractionMode::YellowPolePlant;
  station.BeginInteract({mode, station.transform().position()});
  ASSERT_NE(station.ChildPole(), nullptr);
  station.ContinueInteract({mode, c.to});
  const std::vector<RefusalReason> during = notices.Of(RefusalPhase::kDrag);
  if (c.during == RefusalReason::kNone) {
    EXPECT_TRUE(during.empty());
  } else {
    EXPECT_EQ(during, std::vector<RefusalReason>{c.during});
    EXPECT_STRNE(MoveRefusal::Text(c.during), "");
  }
  station.EndInteract({mode, Vec3(0.0f)});
  EXPECT_EQ(station.CanPlacePoles(), c.refused);
  if (c.refused) {
    EXPECT_EQ(notices.Of(RefusalPhase::kRelease), std::vector<RefusalReason>{c.during});
  } else {
    EXPECT_TRUE(notices.Of(RefusalPhase::kRelease).empty());
  }
  // A drag's caption never outlives its drag: the last drag notice clears it.
  if (!notices.Of(RefusalPhase::kDrag).empty() && !c.refused) {
    EXPECT_EQ(notices.Of(RefusalPhase::kDrag).back(), RefusalReason::kNone);
  }
}

TEST(RefusedDrag, TellsEachChangeOnceAndClearsWhenThePoleCanStandAgain) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}, .rocks = {{0, 0, 2.2f}}});
  Notices notices;
  game::ElectricStation& station = w.station(0);
  const InteractionMode mode = InteractionMode::YellowPolePlant;
  station.BeginInteract({mode, station.transform().position()});
  for (Vec3 to : {Vec3(0, 0, 2), Vec3(0.1f, 0, 2), Vec3(2, 0, 0), Vec3(0, 0, -9), Vec3(0, 0, -9.5f)})
    station.ContinueInteract({mode, to});
  station.CancelInteract({mode, Vec3(0.0f)});
  EXPECT_EQ(notices.Of(RefusalPhase::kDrag),
            (std::vector<RefusalReason>{RefusalReason::kRock, RefusalReason::kNone, RefusalReason::kOutOfReach,
                                        RefusalReason::kNone}));
  EXPECT_TRUE(notices.Of(RefusalPhase::kRelease).empty());
}

struct PressCase {
  const char* name;
  InteractionMode mode;
  int money;
  RefusalReason expected;  // kNone: no notice
};

class DeadPressTest : public testing::TestWithParam<PressCase> {};

INSTANTIATE_TEST_SUITE_P(
    Presses, DeadPressTest,
    testing::Values(PressCase{"UsedStation", InteractionMode::YellowPolePlant, 5000, RefusalReason::kStationUsed},
                    PressCase{"WrongColour", InteractionMode::BluePolePlant, 5000, RefusalReason::kWrongColour},
                    PressCase{"NoMoney", InteractionMode::YellowPolePlant, 99, RefusalReason::kNoMoney},
                    PressCase{"ChainsawSaysNothing", InteractionMode::TreeCut, 5000, RefusalReason::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DeadPressTest, APressOnAStationThatStartsNothingSaysWhy) {
  const PressCase& c = GetParam();
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}, {PoleType::Yellow, {5, 0, 0}}}});
  w.Drag(w.station(0), {0, 0, 2}, InteractionMode::YellowPolePlant);
  ASSERT_FALSE(w.station(0).CanPlacePoles());
  game::MoneyStats::Of(w.world()).SetMoney(c.money);
  game::ElectricStation& pressed = c.expected == RefusalReason::kStationUsed || c.mode == InteractionMode::TreeCut
                                       ? w.station(0)
                                       : w.station(1);
  Notices notices;
  pressed.BeginInteract({c.mode, pressed.transform().position()});
  EXPECT_EQ(pressed.ChildPole(), nullptr);
  if (c.expected == RefusalReason::kNone) {
    EXPECT_TRUE(notices.seen.empty());
  } else {
    EXPECT_EQ(notices.Of(RefusalPhase::kPress), std::vector<RefusalReason>{c.expected});
  }
}

TEST(DeadPress, APoleSaysWhyItFeedsNothing) {
  NetworkWorld w({.stations = {{PoleType::Red, {0, 0, 0}}}});
  game::ElectricPole* red = w.Drag(w.station(0), {0, 0, 8}, InteractionMode::RedPolePlant);
  ASSERT_NE(red, nullptr);
  w.Drag(*red, {8, 0, 8}, InteractionMode::RedPolePlant);
  Notices notices;
  red->BeginInteract({InteractionMode::RedPolePlant, red->transform().position()});
  EXPECT_EQ(red->ChildPole(), nullptr);
  // A yellow chain's tenth pole is its last: a press on it starts nothing.
  NetworkWorld chain({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole* last = chain.Drag(chain.station(0), {0, 0, 2.5f}, InteractionMode::YellowPolePlant);
  for (int i = 2; i <= 10 && last; ++i)
    last = chain.Drag(*last, {0, 0, 2.5f * static_cast<float>(i)}, InteractionMode::YellowPolePlant);
  ASSERT_NE(last, nullptr);
  ASSERT_LT(last->EnergyLevel(), game::ElectricPole::kLastPoleLevel);
  last->BeginInteract({InteractionMode::YellowPolePlant, last->transform().position()});
  EXPECT_EQ(last->ChildPole(), nullptr);
  game::MoneyStats::Of(chain.world()).SetMoney(120);
  red->BeginInteract({InteractionMode::YellowPolePlant, red->transform().position()});  // other world's money
  game::ElectricPole* first = chain.pool().Poles().front();
  first->BeginInteract({InteractionMode::BluePolePlant, first->transform().position()});
  EXPECT_EQ(notices.Of(RefusalPhase::kPress),
            (std::vector<RefusalReason>{RefusalReason::kRedFeedsRed, RefusalReason::kEnergySpent,
                                        RefusalReason::kWrongColour}));
}

}  // namespace
}  // namespace network_test

namespace network_test {
namespace {

// What a press would say is visible before it: a used station is dimmed until its line goes, a pole
// that can feed nothing is greyed once it stands.
TEST(RestLook, UsedStationsAndSpentPolesLookDifferentAtRest) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  auto* stationLook = w.station(0).object().GetComponentInChildren<engine::Renderer>();
  ASSERT_NE(stationLook, nullptr);
  EXPECT_FALSE(stationLook->HasColorProperty(engine::Renderer::kBaseColor));
  game::ElectricPole* last = w.Drag(w.station(0), {0, 0, 2.5f}, InteractionMode::YellowPolePlant);
  EXPECT_EQ(stationLook->GetColorProperty(engine::Renderer::kBaseColor).x, game::ElectricStation::kUsedShade);
  game::ElectricPole* first = last;
  for (int i = 2; i <= 10 && last; ++i)
    last = w.Drag(*last, {0, 0, 2.5f * static_cast<float>(i)}, InteractionMode::YellowPolePlant);
  ASSERT_NE(last, nullptr);
  w.world().Step();
  auto* spent = last->object().GetComponent<game::PoleTransparencyController>();
  auto* fresh = first->object().GetComponent<game::PoleTransparencyController>();
  ASSERT_NE(spent, nullptr);
  EXPECT_TRUE(spent->IsMarkedSpent());
  EXPECT_FALSE(fresh->IsMarkedSpent());
  // The station's line sold back (from its far end): the station is ready and drawn as such again.
  for (game::ElectricPole* p = last; p;) {
    const std::int32_t parent = p->ParentID();
    p->BeginInteract({InteractionMode::TreeCut, p->transform().position()});
    p = nullptr;
    for (game::ElectricPole* q : w.pool().Poles())
      if (q->ID() == parent && q->object().activeSelf()) p = q;
  }
  EXPECT_TRUE(w.station(0).CanPlacePoles());
  EXPECT_FALSE(stationLook->HasColorProperty(engine::Renderer::kBaseColor));
}

}  // namespace
}  // namespace network_test
