// Energy along a chain, computed in single precision, the last pole of each chain, and reach.
#include <gtest/gtest.h>

#include <vector>

#include "network_world.h"

namespace network_test {
namespace {

// Levels are compared with EXPECT_EQ, without tolerance, so a literal one float step off fails the
// chain. The name becomes the suffix of the generated test's name, so it may hold only letters,
// digits and underscores.
struct ChainCase {
  const char* name;
  PoleType type;
  std::vector<float> levels;  // every pole of the chain, the last one below 0.1
};

class EnergyChainTest : public testing::TestWithParam<ChainCase> {};

// Levels written to nine digits, which names each single-precision value exactly. Arithmetic in double
// precision would make the yellow chain's tenth pole 0.1f, which could still feed.
INSTANTIATE_TEST_SUITE_P(
    Chains, EnergyChainTest,
    testing::Values(ChainCase{"Yellow",
                              PoleType::Yellow,
                              {1.0f, 0.899999976f, 0.799999952f, 0.699999928f, 0.599999905f, 0.499999911f,
                               0.399999917f, 0.299999923f, 0.199999928f, 0.09999993f}},
                    ChainCase{
                        "Blue",
                        PoleType::Blue,
                        {1.0f, 0.800000012f, 0.600000024f, 0.400000036f, 0.200000033f, 2.98023224e-08f}},
                    ChainCase{"Red", PoleType::Red, {1.0f, 0.699999988f, 0.399999976f, 0.0999999642f}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_P(EnergyChainTest, EachPoleLosesItsParentsStepAndTheLastOneIsBelowATenth) {
  const ChainCase& c = GetParam();
  NetworkWorld w;
  // A pole colour and the mode that plants it share the same integer value, which is what makes
  // this cast valid.
  auto mode = static_cast<InteractionMode>(static_cast<int>(c.type));
  // The chain starts as if fed by a station; after that each pass hands the pole's own next level
  // to the following Init.
  float level = game::ElectricStation::kChildEnergyLevel;
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    game::ElectricPole* pole = w.pool().GetPole(mode);
    pole->Init(&w.pool(), level, w.pool().GetID(), 0);
    EXPECT_EQ(pole->EnergyLevel(), c.levels[i]) << "pole " << i + 1;
    // Checks both directions: the last pole must be under 0.1 and no earlier one may be. The red
    // chain gets there in four poles, since 0.399999976 less 0.3 gives 0.0999999642.
    EXPECT_EQ(pole->EnergyLevel() < 0.1f, i + 1 == c.levels.size()) << "pole " << i + 1;
    pole->object().SetActive(true);
    level = pole->GetNextEnergyLevel();
  }
}

TEST(EnergyChain, TheTenthYellowPoleIsTheLastAndAnnouncesItselfWhenPlanted) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  std::vector<game::ElectricPole*> planted;
  engine::Lifetime life;
  game::ElectricPole::LastPolePlacedOnGround.Subscribe(life,
                                                       [&](game::ElectricPole* p) { planted.push_back(p); });
  // Each pole is 2.5 from the one before, inside the yellow reach of 3, so none is pulled back and
  // the tenth stands at z = 25.
  game::ElectricPole* pole = w.Drag(w.station(0), {0, 0, 2.5f}, InteractionMode::YellowPolePlant);
  for (int i = 2; i <= 10; ++i)
    pole = w.Drag(*pole, {0, 0, 2.5f * static_cast<float>(i)}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(pole && pole->object().activeSelf());
  EXPECT_EQ(pole->EnergyLevel(), 0.09999993f);
  // Ten poles were planted but a single announcement came, so the nine before the last kept
  // silent.
  ASSERT_EQ(planted.size(), 1u);
  EXPECT_EQ(planted[0], pole);
  // 4000 remains, enough for forty more poles, so the refused press below is due to the energy
  // level and not to the price.
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5000 - 10 * 100);
  // The last pole feeds nothing, whatever the money.
  pole->BeginInteract({InteractionMode::YellowPolePlant, pole->transform().position()});
  EXPECT_EQ(pole->ChildPole(), nullptr);
  // A refused press must not use up an ID: the count is still 10 after ten poles.
  EXPECT_EQ(w.pool().CurrentID(), 10);
}

TEST(EnergyChain, AChildLosesByItsParentsColourNotItsOwn) {
  NetworkWorld w({.stations = {{PoleType::Blue, {0, 0, 0}}}});
  game::ElectricPole* blue = w.Drag(w.station(0), {0, 0, 4}, InteractionMode::BluePolePlant);
  ASSERT_TRUE(blue && blue->object().activeSelf());
  EXPECT_EQ(blue->EnergyLevel(), 1.0f);
  game::ElectricPole* yellow = w.Drag(*blue, {0, 0, 6}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(yellow && yellow->object().activeSelf());
  EXPECT_EQ(yellow->PoleType(), PoleType::Yellow);
  // The blue parent takes 0.2 from 1.0. A yellow step of 0.1 would have given 0.899999976.
  EXPECT_EQ(yellow->EnergyLevel(), 0.800000012f);
  // Reach, unlike energy loss, follows the pole's own colour: 3 for yellow even under a blue
  // parent.
  EXPECT_EQ(yellow->Distance(), 3.0f);
  EXPECT_EQ(yellow->ParentID(), blue->ID());
}

TEST(Reach, ComesFromTheColourAndIsThreeBeforeSetUp) {
  NetworkWorld w;
  const struct {
    InteractionMode mode;
    float reach;
  } cases[] = {{InteractionMode::YellowPolePlant, 3.0f},
               {InteractionMode::BluePolePlant, 6.0f},
               {InteractionMode::RedPolePlant, 10.0f}};
  for (const auto& c : cases) {
    game::ElectricPole* pole = w.pool().GetPole(c.mode);
    // Until Init runs, a blue or red pole reports 3 as well; the colour's own value appears with
    // set-up.
    EXPECT_EQ(pole->Distance(), 3.0f);
    pole->Init(&w.pool(), 1.0f, w.pool().GetID(), -10);
    EXPECT_EQ(pole->Distance(), c.reach) << ToString(c.mode);
    pole->object().SetActive(true);
  }
}

TEST(Reach, ABlueChildPulledEightUnitsEndsExactlySixFromItsParentOnTheLine) {
  NetworkWorld w({.stations = {{PoleType::Blue, {0, 0, 0}}}});
  game::ElectricPole* parent = w.Drag(w.station(0), {0, 0, 5}, InteractionMode::BluePolePlant);
  ASSERT_TRUE(parent && parent->object().activeSelf());
  parent->BeginInteract({InteractionMode::BluePolePlant, parent->transform().position()});
  game::ElectricPole* child = parent->ChildPole();
  ASSERT_NE(child, nullptr);
  parent->ContinueInteract({InteractionMode::BluePolePlant, {8, 0, 5}});
  // The pull is 8 along X from the parent at (0, 0, 5), and the child stops after 6 of them. The
  // direction is exactly (1, 0, 0), so the comparison needs no tolerance.
  EXPECT_EQ(child->transform().position(), Vec3(6, 0, 5));
  EXPECT_EQ(glm::distance(child->transform().position(), parent->transform().position()), 6.0f);
  // Turned to face its parent.
  EXPECT_NEAR(glm::dot(child->transform().forward(), Vec3(-1, 0, 0)), 1.0f, 1e-5f);
}

TEST(Reach, AChildWithinReachStandsOnTheGroundPointAndBeyondItKeepsItsHeight) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  game::ElectricPole* child = station.ChildPole();
  ASSERT_NE(child, nullptr);
  station.ContinueInteract({InteractionMode::YellowPolePlant, {1, 0.5f, 2}});
  // The point is about 2.29 from the station, so the child takes it unchanged, height included.
  EXPECT_EQ(child->transform().position(), Vec3(1, 0.5f, 2));
  // Five units away over flat ground at the station's height: three units out, on the line, at the
  // height the child had.
  station.ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, 5}});
  // The height 0.5 is left from the step before, so the two drag steps must stay in this order.
  EXPECT_EQ(child->transform().position(), Vec3(0, 0.5f, 3));
}

TEST(Wires, RunFromTheParentsPointsToTheChildsAtAWidthOfFifteenHundredths) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole* pole = w.Drag(w.station(0), {2, 0, 1.5f}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(pole && pole->object().activeSelf());
  const auto& from = w.station(0).Targets();
  for (std::size_t i = 0; i < 2; ++i) {
    // Wires pair by index: wire 0 joins target 0 to target 0 and wire 1 joins target 1 to target
    // 1, unlike those of an attached pole, which both end at one target.
    const engine::LineRenderer& wire = *pole->LineRenderers()[i];
    EXPECT_TRUE(wire.enabled());
    EXPECT_TRUE(wire.useWorldSpace());
    EXPECT_EQ(wire.startWidth(), 0.15f);
    EXPECT_EQ(wire.endWidth(), 0.15f);
    ASSERT_EQ(wire.positionCount(), 2);
    EXPECT_EQ(wire.GetPosition(0), from[i]->position());
    EXPECT_EQ(wire.GetPosition(1), pole->Targets()[i]->position());
  }
  EXPECT_TRUE(pole->HasWireSource());
}

}  // namespace
}  // namespace network_test
