// The ledger's limits, refusals and the exact order of its events; the pole price list.
#include "game/economy/money_stats.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/economy/order_world.h"
#include "game/economy/pole_stats.h"

namespace game {
namespace {

using test_support::EventLog;
using Events = std::vector<std::string>;

enum class Op { Set, Pay, Charge };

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

TEST_P(Ledger, ChangesMoneyAndRaisesEventsInOrder) {
  const LedgerCase& c = GetParam();
  MoneyStats::SetMoney(c.startMoney);
  MoneyStats::ResetSpentMoneyCount();
  MoneyStats::SetSpentMoneyCount(40);
  EventLog log;
  log.WatchMoney();
  switch (c.op) {
    case Op::Set:
      MoneyStats::SetMoney(c.sum);
      break;
    case Op::Pay:
      MoneyStats::PayMoney(c.sum);
      break;
    case Op::Charge:
      MoneyStats::Charge(c.sum);
      break;
  }
  EXPECT_EQ(log.Take(), c.events);
  EXPECT_EQ(MoneyStats::CurrentMoney(), c.money);
  EXPECT_EQ(MoneyStats::MoneySpent(), 40 + c.spentAdded);
}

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

TEST(LedgerEarned, IsTheLastPaymentLimited) {
  MoneyStats::SetMoney(5000);
  MoneyStats::PayMoney(2000000);
  EXPECT_EQ(MoneyStats::MoneyEarned(), 999999);
  MoneyStats::PayMoney(-20);  // a negative payment is limited too
  EXPECT_EQ(MoneyStats::MoneyEarned(), 0);
  MoneyStats::PayMoney(100);  // a refund replaces the last reward
  EXPECT_EQ(MoneyStats::MoneyEarned(), 100);
  MoneyStats::Charge(300);  // charges leave it alone
  EXPECT_EQ(MoneyStats::MoneyEarned(), 100);
}

TEST(LedgerSpent, AddsUpChargesUntilReset) {
  MoneyStats::SetMoney(1000);
  MoneyStats::ResetSpentMoneyCount();
  MoneyStats::Charge(100);
  MoneyStats::Charge(150);
  MoneyStats::Charge(5000);  // refused: not counted
  EXPECT_EQ(MoneyStats::MoneySpent(), 250);
  MoneyStats::SetSpentMoneyCount(25);  // adds, never replaces
  EXPECT_EQ(MoneyStats::MoneySpent(), 275);
  MoneyStats::ResetSpentMoneyCount();
  EXPECT_EQ(MoneyStats::MoneySpent(), 0);
}

TEST(LedgerHasEnoughMoney, IsInclusive) {
  MoneyStats::SetMoney(150);
  EXPECT_TRUE(MoneyStats::HasEnoughMoney(150));
  EXPECT_TRUE(MoneyStats::HasEnoughMoney(0));
  EXPECT_FALSE(MoneyStats::HasEnoughMoney(151));
}

TEST(LedgerListeners, EndWithTheirOwner) {
  MoneyStats::SetMoney(500);
  int calls = 0;
  {
    EventLog gone;
    MoneyStats::MoneyCountUpdated.Subscribe(gone.lifetime(), [&](int) { ++calls; });
  }
  MoneyStats::SetMoney(600);
  EXPECT_EQ(calls, 0);
}

using M = InteractionMode;

struct PoleRow {
  PoleType type;
  int cost;
  std::vector<M> modes;
  std::vector<M> stationModes;
};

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

TEST(PoleStatsTables, ValueOutsideTheEnumFindsNothing) {
  const auto bogus = static_cast<PoleType>(7);  // as a damaged save file could hold
  EXPECT_EQ(PoleStats::GetCost(bogus), 0);
  EXPECT_TRUE(PoleStats::GetAvailableModes(bogus).empty());
  EXPECT_TRUE(PoleStats::GetAvailableStationModes(bogus).empty());
}

}  // namespace
}  // namespace game
