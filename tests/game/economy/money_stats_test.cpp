// The ledger's limits, refusals and the exact order of its events; each World's ledger its own; the pole
// price list.
#include "game/economy/money_stats.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/economy/order_world.h"
#include "game/economy/pole_stats.h"
#include "support/test_world.h"

namespace game {
namespace {

using test_support::EventLog;
using testing_support::TestWorld;
using Events = std::vector<std::string>;

// An empty world: its ledger is the one under test.
TestWorld EmptyWorld() { return TestWorld({}); }

// Chooses which ledger call a table row makes, so that one test body serves all three.
enum class Op { Set, Pay, Charge };

// One row: the balance before, the call and its sum, then the exact events and figures expected
// after it. The name becomes part of the test's name, so it must be unique and keep to letters and
// digits.
struct LedgerCase {
  const char* name;
  int startMoney;
  Op op;
  int sum;
  Events events;
  int money;
  int spentAdded;  // growth of MoneySpent
};

class Ledger : public ::testing::TestWithParam<LedgerCase> {};

// Sets up the ledger, starts listening, makes a single call, then compares the events and both
// totals with the row.
TEST_P(Ledger, ChangesMoneyAndRaisesEventsInOrder) {
  const LedgerCase& c = GetParam();
  TestWorld w = EmptyWorld();
  MoneyStats& ledger = MoneyStats::Of(w.world());
  // Done before the log subscribes, since setting the start balance raises events of its own. A
  // start of 0, for example, would put a RunOutOfMoney into the record.
  ledger.SetMoney(c.startMoney);
  // A total that is not zero shows whether a charge adds to it or overwrites it: ChargeEverything
  // must end at 40 + 150 = 190, while a refused charge must leave 40.
  ledger.SetSpentMoneyCount(40);
  EventLog log;
  log.WatchMoney();
  switch (c.op) {
    case Op::Set:
      ledger.SetMoney(c.sum);
      break;
    case Op::Pay:
      ledger.PayMoney(c.sum);
      break;
    case Op::Charge:
      ledger.Charge(c.sum);
      break;
  }
  // Compares whole lists, so a missing, extra or swapped event fails. A refused charge has an
  // empty list: it must raise nothing at all.
  EXPECT_EQ(log.Take(), c.events);
  EXPECT_EQ(ledger.CurrentMoney(), c.money);
  EXPECT_EQ(ledger.MoneySpent(), 40 + c.spentAdded);
}

// The rows sit on both sides of each limit. The balance is held within 0 to 999999, and running
// out means ending below 100, the yellow price: 100 is quiet, 99 announces it. PlayerPayed carries
// the sum as asked while MoneyCountUpdated carries the limited balance, so paying 50 onto 999990
// reports 50 and then 999999.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ledger,
    ::testing::Values(
        LedgerCase{"SetBelowZero", 500, Op::Set, -5, {"MoneyCountUpdated(0)", "RunOutOfMoney"}, 0, 0},
        LedgerCase{"SetAboveCeiling", 500, Op::Set, 1000000, {"MoneyCountUpdated(999999)"}, 999999, 0},
        LedgerCase{"SetCeiling", 500, Op::Set, 999999, {"MoneyCountUpdated(999999)"}, 999999, 0},
        LedgerCase{"SetExactlyYellowPrice", 500, Op::Set, 100, {"MoneyCountUpdated(100)"}, 100, 0},
        LedgerCase{
            "SetJustBelowYellowPrice", 500, Op::Set, 99, {"MoneyCountUpdated(99)", "RunOutOfMoney"}, 99, 0},
        LedgerCase{"ChargeMoreThanHeld", 149, Op::Charge, 150, {}, 149, 0},
        LedgerCase{"ChargeAtZeroRefused", 0, Op::Charge, 1, {}, 0, 0},
        LedgerCase{"ChargeEverything",
                   150,
                   Op::Charge,
                   150,
                   {"PlayerCharged(150)", "MoneyCountUpdated(0)", "RunOutOfMoney"},
                   0,
                   150},
        LedgerCase{"ChargeDownToYellowPrice",
                   250,
                   Op::Charge,
                   150,
                   {"PlayerCharged(150)", "MoneyCountUpdated(100)"},
                   100,
                   150},
        LedgerCase{"ChargeToJustBelowYellowPrice",
                   100,
                   Op::Charge,
                   1,
                   {"PlayerCharged(1)", "MoneyCountUpdated(99)", "RunOutOfMoney"},
                   99,
                   1},
        // Every change that ends below the yellow price loses again, not only the first.
        LedgerCase{"ChargeWhileAlreadyBroke",
                   20,
                   Op::Charge,
                   10,
                   {"PlayerCharged(10)", "MoneyCountUpdated(10)", "RunOutOfMoney"},
                   10,
                   10},
        LedgerCase{"RefundLiftsAboveYellowPrice",
                   30,
                   Op::Pay,
                   100,
                   {"PlayerPayed(100)", "MoneyCountUpdated(130)"},
                   130,
                   0},
        LedgerCase{"PayPastCeiling",
                   999990,
                   Op::Pay,
                   50,
                   {"PlayerPayed(50)", "MoneyCountUpdated(999999)"},
                   999999,
                   0},
        LedgerCase{"PayStillBroke",
                   0,
                   Op::Pay,
                   50,
                   {"PlayerPayed(50)", "MoneyCountUpdated(50)", "RunOutOfMoney"},
                   50,
                   0},
        // A sum that would wrap a 32-bit total must not turn the balance negative.
        LedgerCase{"PayNear32BitLimit",
                   999999,
                   Op::Pay,
                   INT_MAX,
                   {"PlayerPayed(2147483647)", "MoneyCountUpdated(999999)"},
                   999999,
                   0}),
    [](const ::testing::TestParamInfo<LedgerCase>& info) { return std::string(info.param.name); });

// MoneyEarned holds the last payment cut to the range 0 to 999999, not a running total: 2000000 is
// kept as 999999 and -20 as 0.
TEST(LedgerEarned, IsTheLastPaymentLimited) {
  TestWorld w = EmptyWorld();
  MoneyStats& ledger = MoneyStats::Of(w.world());
  ledger.SetMoney(5000);
  ledger.PayMoney(2000000);
  EXPECT_EQ(ledger.MoneyEarned(), 999999);
  ledger.PayMoney(-20);  // a negative payment is limited too
  EXPECT_EQ(ledger.MoneyEarned(), 0);
  ledger.PayMoney(100);  // a refund replaces the last reward
  EXPECT_EQ(ledger.MoneyEarned(), 100);
  ledger.Charge(300);  // charges leave it alone
  EXPECT_EQ(ledger.MoneyEarned(), 100);
}

TEST(LedgerSpent, AddsUpChargesUntilReset) {
  TestWorld w = EmptyWorld();
  MoneyStats& ledger = MoneyStats::Of(w.world());
  ledger.SetMoney(1000);
  ledger.Charge(100);
  ledger.Charge(150);
  ledger.Charge(5000);  // refused: not counted
  // 100 + 150 = 250. The charge of 5000 exceeded the 750 left, so it changed neither the balance
  // nor this total.
  EXPECT_EQ(ledger.MoneySpent(), 250);
  ledger.SetSpentMoneyCount(25);  // adds, never replaces
  EXPECT_EQ(ledger.MoneySpent(), 275);
  ledger.ResetSpentMoneyCount();
  EXPECT_EQ(ledger.MoneySpent(), 0);
}

// The bound matches the one Charge uses in the table above: holding exactly the price is enough,
// one more is not.
TEST(LedgerHasEnoughMoney, IsInclusive) {
  TestWorld w = EmptyWorld();
  MoneyStats& ledger = MoneyStats::Of(w.world());
  ledger.SetMoney(150);
  EXPECT_TRUE(ledger.HasEnoughMoney(150));
  EXPECT_TRUE(ledger.HasEnoughMoney(0));
  EXPECT_FALSE(ledger.HasEnoughMoney(151));
}

TEST(LedgerListeners, EndWithTheirOwner) {
  TestWorld w = EmptyWorld();
  MoneyStats& ledger = MoneyStats::Of(w.world());
  ledger.SetMoney(500);
  int calls = 0;
  {
    // Used just for its lifetime. The subscription is tied to it and must end with this block,
    // before the balance changes again.
    EventLog gone;
    MoneyStats::MoneyCountUpdated.Subscribe(gone.lifetime(), [&](int) { ++calls; });
  }
  ledger.SetMoney(600);
  EXPECT_EQ(calls, 0);
}

// The ledger is the run's: one World's money, spending and last payment never show in another's, and a
// World made after one is destroyed starts empty, whatever the last one held.
TEST(LedgerPerWorld, TwoWorldsKeepTheirOwnMoneyAndANewWorldStartsEmpty) {
  // Gathers balance, spending and last payment in one list, so a single comparison covers all that
  // one world might leak into another.
  auto figures = [](const MoneyStats& l) {
    return std::vector<int>{l.CurrentMoney(), l.MoneySpent(), l.MoneyEarned()};
  };
  {
    TestWorld first = EmptyWorld();
    TestWorld second = EmptyWorld();
    MoneyStats& a = MoneyStats::Of(first.world());
    MoneyStats& b = MoneyStats::Of(second.world());
    // Both worlds are alive here, so different addresses do prove two ledgers. Had one been
    // destroyed first, its address could have been reused.
    ASSERT_NE(&a, &b);
    EXPECT_EQ(&MoneyStats::Of(first.world()), &a) << "one ledger per world";
    b.SetMoney(300);
    a.SetMoney(5000);
    a.Charge(150);
    a.PayMoney(700);
    // 5000 - 150 + 700 = 5550. The other ledger was set before these calls and must still show its
    // own 300.
    EXPECT_EQ(figures(a), (std::vector<int>{5550, 150, 700}));
    EXPECT_EQ(figures(b), (std::vector<int>{300, 0, 0}));
    // A held check in one world does not hold the other's.
    MoneyStats::DeferredMoneyCheck held(a);
    // The money events are static members shared by all worlds, so this one log hears both
    // ledgers. The entries are told apart by taking them after each charge.
    EventLog log;
    log.WatchMoney();
    b.Charge(250);
    EXPECT_EQ(log.Take(), (Events{"PlayerCharged(250)", "MoneyCountUpdated(50)", "RunOutOfMoney"}));
    // Both ledgers end at 50, below the yellow price: 300 - 250 and 5550 - 5500. The first
    // announces running out at once, the second stays quiet because its check is held. The hold
    // was declared after the worlds, so it is released while its ledger still exists.
    a.Charge(5500);
    EXPECT_EQ(log.Take(), (Events{"PlayerCharged(5500)", "MoneyCountUpdated(50)"}));
  }
  TestWorld later = EmptyWorld();
  EXPECT_EQ(figures(MoneyStats::Of(later.world())), (std::vector<int>{0, 0, 0}));
}

// Holds nest, and releasing the inner one must not trigger the check. Two charges take 150 to 50
// and then 40, both below the yellow price, yet a single RunOutOfMoney follows.
TEST(LedgerDeferredCheck, AnnouncesRunningOutOnceWhenTheLastHoldEnds) {
  TestWorld w = EmptyWorld();
  MoneyStats& ledger = MoneyStats::Of(w.world());
  ledger.SetMoney(150);
  EventLog log;
  log.WatchMoney();
  {
    MoneyStats::DeferredMoneyCheck outer(ledger);
    {
      MoneyStats::DeferredMoneyCheck inner(ledger);
      ledger.Charge(100);
      ledger.Charge(10);
    }
    // Read after the inner hold has ended and before the outer one does, so an early announcement
    // would show up here.
    EXPECT_EQ(log.Take(), (Events{"PlayerCharged(100)", "MoneyCountUpdated(50)", "PlayerCharged(10)",
                                  "MoneyCountUpdated(40)"}));
  }
  EXPECT_EQ(log.Take(), (Events{"RunOutOfMoney"}));
}

using M = InteractionMode;

// The expected price and the two mode lists of one pole type. The lists are compared element by
// element, so their order counts too.
struct PoleRow {
  PoleType type;
  int cost;
  std::vector<M> modes;
  std::vector<M> stationModes;
};

// For a pole the list grows with the price, each dearer type adding its own mode to those of the
// cheaper ones. For a station it is the mode of its own colour alone.
TEST(PoleStatsTables, HoldPricesAndFeedableModes) {
  const std::vector<PoleRow> rows = {
      {PoleType::Yellow, 100, {M::YellowPolePlant}, {M::YellowPolePlant}},
      {PoleType::Blue, 150, {M::YellowPolePlant, M::BluePolePlant}, {M::BluePolePlant}},
      {PoleType::Red, 300, {M::YellowPolePlant, M::BluePolePlant, M::RedPolePlant}, {M::RedPolePlant}},
  };
  for (const PoleRow& row : rows) {
    SCOPED_TRACE(ToString(row.type));
    EXPECT_EQ(PoleStats::GetCost(row.type), row.cost);
    EXPECT_EQ(PoleStats::GetAvailableModes(row.type), row.modes);
    EXPECT_EQ(PoleStats::GetAvailableStationModes(row.type), row.stationModes);
  }
  // The tables' own arrays: every call hands out the same one.
  EXPECT_EQ(&PoleStats::GetAvailableModes(PoleType::Blue), &PoleStats::GetAvailableModes(PoleType::Blue));
}

// The lookups must cope with a number that matches none of the three types, giving a cost of 0 and
// empty lists instead of reading past a table.
TEST(PoleStatsTables, ValueOutsideTheEnumFindsNothing) {
  const auto bogus = static_cast<PoleType>(7);  // as a damaged save file could hold
  EXPECT_EQ(PoleStats::GetCost(bogus), 0);
  EXPECT_TRUE(PoleStats::GetAvailableModes(bogus).empty());
  EXPECT_TRUE(PoleStats::GetAvailableStationModes(bogus).empty());
}

}  // namespace
}  // namespace game
