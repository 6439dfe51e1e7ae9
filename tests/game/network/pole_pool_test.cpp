// Pools that grow and reuse their copies, pole IDs, and the registry's look-ups.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/network/object_pool.h"
#include "network_world.h"

namespace network_test {
namespace {

// The pool is filled while the world is built, before anyone asks for a pole: three colours times
// five copies gives the 15 children counted here. Poles() lists what GetPole has handed out, so
// copies that merely stand ready do not show up in it.
TEST(ElectricPolePool, MakesFiveInactiveCopiesPerColourUnderItself) {
  NetworkWorld w;
  for (InteractionMode mode :
       {InteractionMode::YellowPolePlant, InteractionMode::BluePolePlant, InteractionMode::RedPolePlant})
    EXPECT_EQ(w.pool().PoolSize(mode), 5);
  const auto& copies = w.pool().object().children();
  ASSERT_EQ(copies.size(), 15u);
  for (const auto& copy : copies) EXPECT_FALSE(copy->activeSelf()) << copy->name();
  EXPECT_TRUE(w.pool().Poles().empty());
}

// A mode that plants no pole must be turned away before anything is registered or copied. An entry
// made for it would put a null into the registry that later look-ups walk through.
TEST(ElectricPolePool, ModesWithoutAPoolGiveNothingAndChangeNothing) {
  NetworkWorld w;
  EXPECT_EQ(w.pool().GetPole(InteractionMode::TreeCut), nullptr);
  EXPECT_EQ(w.pool().GetPole(InteractionMode::Null), nullptr);
  EXPECT_TRUE(w.pool().Poles().empty());
  EXPECT_EQ(w.pool().object().children().size(), 15u);
}

TEST(ElectricPolePool, GrowsByOneWhenEveryCopyIsInUse) {
  NetworkWorld w;
  // GetPole returns a copy that is still inactive, and only activating it marks it as used.
  // Without SetActive(true) the loop would get the same first copy five times and the pool would
  // never have to grow.
  for (int i = 0; i < 5; ++i) w.pool().GetPole(InteractionMode::YellowPolePlant)->object().SetActive(true);
  game::ElectricPole* sixth = w.pool().GetPole(InteractionMode::YellowPolePlant);
  ASSERT_NE(sixth, nullptr);
  EXPECT_FALSE(sixth->object().activeSelf());
  EXPECT_EQ(sixth->object().parent(), &w.pool().object());
  EXPECT_EQ(sixth->PoleType(), PoleType::Yellow);
  EXPECT_EQ(w.pool().PoolSize(InteractionMode::YellowPolePlant), 6);
  EXPECT_EQ(w.pool().PoolSize(InteractionMode::BluePolePlant), 5);
  // Five copies from the loop plus the sixth, which is listed from its hand-out on although it is
  // still inactive.
  EXPECT_EQ(w.pool().Poles().size(), 6u);
}

TEST(ElectricPolePool, ACancelledPoleIsHandedOutAgainWithoutGrowingTheRegistry) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  // Released on the station itself: the station's collider blocks the footprint.
  game::ElectricPole* first = w.Drag(w.station(0), {0, 0, 0}, InteractionMode::YellowPolePlant);
  // The pointer stays valid after a cancelled drag, because the copy is switched off and kept
  // rather than destroyed.
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->object().activeSelf());
  EXPECT_TRUE(w.station(0).CanPlacePoles());
  game::ElectricPole* again = w.Drag(w.station(0), {0, 0, 2}, InteractionMode::YellowPolePlant);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->object().activeSelf());
  // The same copy was handed out twice, yet it is listed once; a second entry would make every
  // walk over the registry visit the pole twice.
  EXPECT_EQ(w.pool().Poles().size(), 1u);
  // The cancelled drag's ID is never issued again.
  EXPECT_EQ(again->ID(), 2);
}

TEST(ElectricPolePool, IssuesIdsFromOneAndNeverBelowARestoredOne) {
  NetworkWorld w;
  EXPECT_EQ(w.pool().GetID(), 1);
  EXPECT_EQ(w.pool().GetID(), 2);
  // Restoring an ID can only raise the counter. After 17 the next ID is 18; the later 5 lies below
  // that and is ignored, so the next one is 19 and not 6.
  w.pool().SetID(17);
  EXPECT_EQ(w.pool().GetID(), 18);
  w.pool().SetID(5);
  EXPECT_EQ(w.pool().GetID(), 19);
}

TEST(ElectricPolePool, AnIdRestoredAtTheTopOfTheRangeDoesNotOverflowTheNext) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}}});
  game::ElectricPole* first = w.Drag(w.station(0), {0, 0, 2}, InteractionMode::YellowPolePlant);
  ASSERT_EQ(first->ID(), 1);
  // One more than this value does not fit into 32 bits, so counting on is impossible and the pool
  // has to look for a free ID instead.
  w.pool().SetID(std::numeric_limits<std::int32_t>::max());
  // The lowest ID no pole of the network has, and never the same one twice while they stand.
  game::ElectricPole* second = w.Drag(*first, {0, 0, 4}, InteractionMode::YellowPolePlant);
  game::ElectricPole* third = w.Drag(*second, {0, 0, 6}, InteractionMode::YellowPolePlant);
  // The first pole holds 1, so the search yields 2, and once the second pole stands it yields 3.
  EXPECT_EQ(second->ID(), 2);
  EXPECT_EQ(third->ID(), 3);
  EXPECT_EQ(w.pool().GetPoleByID(2), second);
}

TEST(ElectricPolePool, FindsActivePolesByIdAndStationsByNegativeId) {
  NetworkWorld w({.stations = {{PoleType::Yellow, {0, 0, 0}}, {PoleType::Blue, {10, 0, 0}}}});
  game::ElectricPole* pole = w.Drag(w.station(0), {0, 0, 2}, InteractionMode::YellowPolePlant);
  ASSERT_TRUE(pole->object().activeSelf());
  EXPECT_EQ(w.pool().GetPoleByID(pole->ID()), pole);
  // Station IDs count up from -10 in station order: the first has -10, the second -9. With two
  // stations nobody owns -8, so that look-up gives null just as the unknown 99 does.
  EXPECT_EQ(w.pool().GetPoleByID(-10), &w.station(0));
  EXPECT_EQ(w.pool().GetPoleByID(-9), &w.station(1));
  EXPECT_EQ(w.pool().GetPoleByID(-8), nullptr);
  EXPECT_EQ(w.pool().GetPoleByID(99), nullptr);
  // A removed pole keeps its ID, but is no longer a node of the network.
  pole->object().SetActive(false);
  EXPECT_EQ(w.pool().GetPoleByID(pole->ID()), nullptr);
}

TEST(ElectricPolePool, FindsTheEarliestListedActivePoleOfAType) {
  NetworkWorld w({.stations = {{PoleType::Blue, {0, 0, 0}}}});
  EXPECT_EQ(w.pool().GetPoleByType(PoleType::Blue), nullptr);
  game::ElectricPole* first = w.Drag(w.station(0), {0, 0, 3}, InteractionMode::BluePolePlant);
  game::ElectricPole* second = w.Drag(*first, {0, 0, 7}, InteractionMode::BluePolePlant);
  // Both poles must stand, or the last check below could not show the look-up moving on to the
  // second one.
  ASSERT_TRUE(second && second->object().activeSelf());
  EXPECT_EQ(w.pool().GetPoleByType(PoleType::Blue), first);
  EXPECT_EQ(w.pool().GetPoleByType(PoleType::Yellow), nullptr);
  first->object().SetActive(false);
  EXPECT_EQ(w.pool().GetPoleByType(PoleType::Blue), second);
}

TEST(ObjectPool, CopiesAreFreeWhileInactiveAndTheFirstFreeOneIsHandedOut) {
  NetworkWorld w;
  engine::Object& host = *w.scene().CreateRoot("Host");
  // The last argument is the number of copies made up front. The pool gets the component of a
  // template and places its copies under the given transform.
  game::ObjectPool<game::ElectricPole> pool(
      w.world().templates().Get("red_pole").GetComponent<game::ElectricPole>(), &host.transform(), 2);
  ASSERT_EQ(pool.Copies().size(), 2u);
  game::ElectricPole* a = pool.GetFromPool();
  EXPECT_EQ(a, pool.Copies()[0]);
  a->object().SetActive(true);
  game::ElectricPole* b = pool.GetFromPool();
  EXPECT_EQ(b, pool.Copies()[1]);
  b->object().SetActive(true);
  // Nothing is handed back explicitly: switching the object off is what frees the copy. The search
  // starts at the front, so `a` is found again and no third copy is made.
  a->object().SetActive(false);
  EXPECT_EQ(pool.GetFromPool(), a);
  EXPECT_EQ(pool.Copies().size(), 2u);
}

TEST(ObjectPool, MakesNothingOnceItsParentIsGone) {
  NetworkWorld w;
  engine::Object* host = w.scene().CreateRoot("Host");
  game::ObjectPool<game::ElectricPole> pool(
      w.world().templates().Get("yellow_pole").GetComponent<game::ElectricPole>(), &host->transform(), 1);
  // The copies are children of the host and go with it. The pool must notice both losses: it may
  // not return a dead copy, nor make a new one without a parent to put it under.
  w.world().DestroyNow(*host);
  EXPECT_TRUE(pool.Copies().empty());
  EXPECT_EQ(pool.GetFromPool(), nullptr);
}

}  // namespace
}  // namespace network_test
