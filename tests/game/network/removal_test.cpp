// Removal with the chainsaw: refunds, parents made ready again, the last-pole event, and price tags on
// mode switches.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text.h"
#include "game/network/visuals/price_panel.h"
#include "network_world.h"

namespace network_test {
namespace {

// Finds the tag by the name of the child object. A pole without a "PriceTag" child carrying a
// PricePanel would make this dereference null.
game::PricePanel& Tag(game::ElectricPole& pole) {
  return *pole.object().FindChild("PriceTag")->GetComponent<game::PricePanel>();
}

// A yellow station at the origin feeding a chain of `count` yellow poles along +Z, 2 units apart.
std::vector<game::ElectricPole*> YellowChain(NetworkWorld& w, int count) {
  std::vector<game::ElectricPole*> chain;
  // Only the first pole comes out of the station; each later one is dragged from the pole before
  // it, so index 0 is nearest to the station and the back is the open end.
  chain.push_back(w.Drag(w.station(0), {0, 0, 2}, InteractionMode::YellowPolePlant));
  // The pole at index i stands at z = 2 * (i + 1), so index 1 lands at 4 and index 9 at 20.
  for (int i = 1; i < count; ++i)
    chain.push_back(
        w.Drag(*chain.back(), {0, 0, 2.0f * static_cast<float>(i + 1)}, InteractionMode::YellowPolePlant));
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used in
  // a function that returns one.
  for (game::ElectricPole* p : chain) EXPECT_TRUE(p && p->object().activeSelf());
  return chain;
}

TEST(Removal, AChainsawPressOnAPoleWithoutChildrenRefundsItAndReadiesTheStation) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole* pole = YellowChain(w, 1)[0];
  // The switch goes through the router because that is how poles learn of the mode and show their
  // tags. The press further down carries its own mode.
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_TRUE(Tag(*pole).IsShown());
  EXPECT_EQ(Tag(*pole).PriceText()->text(), "100");
  ASSERT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 4900);
  pole->BeginInteract({InteractionMode::TreeCut, pole->transform().position()});
  // The full price comes back: 4900 plus 100.
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5000);
  EXPECT_FALSE(pole->object().activeSelf());
  EXPECT_FALSE(pole->IsInit());
  EXPECT_FALSE(Tag(*pole).IsShown());
  EXPECT_TRUE(w.station(0).CanPlacePoles());
  // Back in its pool: the next yellow request hands it out again.
  EXPECT_EQ(w.pool().GetPole(InteractionMode::YellowPolePlant), pole);
}

TEST(Removal, APoleHandedOutAgainKeepsNothingOfItsEarlierLife) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole* pole = YellowChain(w, 1)[0];
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  pole->BeginInteract({InteractionMode::TreeCut, pole->transform().position()});
  w.router().SetInteractionMode(InteractionMode::YellowPolePlant);
  // The same copy is dragged out of the station again; a switch to the chainsaw mid-drag shows no tag,
  // since a pole still being dragged cannot be removed.
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  // If another copy were handed out here, the checks below would look at a fresh pole and prove
  // nothing about leftovers.
  ASSERT_EQ(station.ChildPole(), pole);
  // The record exists only once a pole is placed. One left from the earlier life would make a pole
  // in mid-drag look planted.
  EXPECT_EQ(pole->PlacedData(), nullptr);
  EXPECT_EQ(pole->ChildCount(), 0);
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_FALSE(Tag(*pole).IsShown());
}

TEST(Removal, APoleWithAChildIgnoresTheChainsawAndWearsItsTagOnceTheChildGoes) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  auto chain = YellowChain(w, 2);
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_FALSE(Tag(*chain[0]).IsShown());
  EXPECT_TRUE(Tag(*chain[1]).IsShown());
  // Removing this pole would cut its child off from the network, so the press is ignored. The
  // balance stays at 5000 - 2 * 100 = 4800.
  chain[0]->BeginInteract({InteractionMode::TreeCut, chain[0]->transform().position()});
  EXPECT_TRUE(chain[0]->object().activeSelf());
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 4800);
  chain[1]->BeginInteract({InteractionMode::TreeCut, chain[1]->transform().position()});
  EXPECT_EQ(chain[0]->ChildCount(), 0);
  EXPECT_EQ(chain[0]->PlacedData()->ChildCount(), 0);
  // The mode did not change in between, so the tag has to appear through the child's removal
  // itself. The station still feeds this pole and therefore stays unready: only the direct parent
  // of a removed pole is freed.
  EXPECT_TRUE(Tag(*chain[0]).IsShown());
  EXPECT_FALSE(w.station(0).CanPlacePoles());
  // The parent can feed again.
  w.router().SetInteractionMode(InteractionMode::YellowPolePlant);
  game::ElectricPole* again = w.Drag(*chain[0], {0, 0, 4}, InteractionMode::YellowPolePlant);
  EXPECT_TRUE(again && again->object().activeSelf());
  EXPECT_EQ(chain[0]->ChildCount(), 1);
}

TEST(Removal, OnlyALastPoleAnnouncesItsRemovalOnce) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  auto chain = YellowChain(w, 10);
  // Ten poles are needed for the energy to sink this low at the end of the chain; a shorter chain
  // would not show what the test is about.
  ASSERT_LT(chain[9]->EnergyLevel(), 0.1f);
  std::vector<game::ElectricPole*> removed;
  // The event belongs to the class and the handler captures `removed` by reference. `life` is
  // declared after the vector and so is destroyed before it.
  engine::Lifetime life;
  game::ElectricPole::LastPoleRemoved.Subscribe(life, [&](game::ElectricPole* p) { removed.push_back(p); });
  // From the open end inwards, since a pole that still has a child ignores the chainsaw. Indices 8
  // and 7 have no children either by the time they go, yet only index 9 is announced, so having no
  // children is not enough to count as a last pole.
  for (int i = 9; i >= 7; --i)
    chain[i]->BeginInteract({InteractionMode::TreeCut, chain[i]->transform().position()});
  EXPECT_EQ(removed, std::vector<game::ElectricPole*>{chain[9]});
  EXPECT_EQ(chain[6]->ChildCount(), 0);
}

TEST(Removal, AParentThatIsGoneStillRefundsAndDeactivates) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole* pole = w.pool().GetPole(InteractionMode::YellowPolePlant);
  pole->object().SetActive(true);
  // No pole or station has the ID 42, so the look-up of the parent comes back empty and the
  // removal must go on without it. The pole was never paid for, which is why the refund lifts the
  // balance above 5000.
  pole->Init(&w.pool(), 0.5f, w.pool().GetID(), 42);
  pole->BeginInteract({InteractionMode::TreeCut, pole->transform().position()});
  EXPECT_FALSE(pole->object().activeSelf());
  EXPECT_EQ(game::MoneyStats::Of(w.world()).CurrentMoney(), 5100);
}

TEST(PriceTags, FollowTheModeOnGroundPolesWithoutChildrenOnly) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}, {PoleType::Blue, {-6, 0, 0}}},
                  .houses = {{PoleType::Yellow, {0, 0, 6.5f}}}});
  auto chain = YellowChain(w, 2);
  game::ElectricPole* attached = w.Drag(*chain[1], {0, 0, 5.5f}, InteractionMode::YellowPolePlant);
  game::ElectricPole* blue = w.Drag(w.station(1), {-6, 0, 3}, InteractionMode::BluePolePlant);
  // The attached pole has no children, so standing in a building is the only thing that keeps its
  // tag hidden. If it had been planted on the ground instead, the test would not cover that rule.
  ASSERT_TRUE(attached->PlacedData()->IsInBuilding());
  // The chainsaw comes up twice to show that a tag hidden by another mode returns, and that Null
  // hides it as well.
  const struct {
    InteractionMode mode;
    bool shown;
  } steps[] = {{InteractionMode::TreeCut, true},
               {InteractionMode::BluePolePlant, false},
               {InteractionMode::TreeCut, true},
               {InteractionMode::Null, false}};
  for (const auto& step : steps) {
    w.router().SetInteractionMode(step.mode);
    EXPECT_EQ(Tag(*blue).IsShown(), step.shown) << ToString(step.mode);
    EXPECT_FALSE(Tag(*chain[0]).IsShown()) << ToString(step.mode);
    EXPECT_FALSE(Tag(*chain[1]).IsShown()) << ToString(step.mode);
    EXPECT_FALSE(Tag(*attached).IsShown()) << ToString(step.mode);
  }
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_EQ(Tag(*blue).PriceText()->text(), "150");
}

TEST(PriceTags, AModeSwitchDuringADragShowsNoTagOnTheDraggedPole) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricStation& station = w.station(0);
  station.BeginInteract({InteractionMode::YellowPolePlant, {0, 0, 0}});
  game::ElectricPole* child = station.ChildPole();
  station.ContinueInteract({InteractionMode::YellowPolePlant, {0, 0, 2}});
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_FALSE(Tag(*child).IsShown());
  // A dragged pole does hear the switch and takes on the new mode; it only leaves its tag hidden.
  EXPECT_EQ(child->CurrentMode(), InteractionMode::TreeCut);
  // The release still plants it; the next switch to the chainsaw tags it.
  station.EndInteract({InteractionMode::TreeCut, Vec3(0.0f)});
  ASSERT_TRUE(child->object().activeSelf());
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  EXPECT_TRUE(Tag(*child).IsShown());
}

TEST(PriceTags, APoleBackInItsPoolNoLongerHearsModeSwitches) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole* pole = YellowChain(w, 1)[0];
  w.router().SetInteractionMode(InteractionMode::TreeCut);
  pole->BeginInteract({InteractionMode::TreeCut, pole->transform().position()});
  w.router().SetInteractionMode(InteractionMode::YellowPolePlant);
  // It keeps the chainsaw mode, the last one it heard before its removal. A pole still listening
  // in its pool would have moved on to yellow and could show a tag while not in use.
  EXPECT_EQ(pole->CurrentMode(), InteractionMode::TreeCut);
}

}  // namespace
}  // namespace network_test
