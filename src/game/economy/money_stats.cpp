#include "game/economy/money_stats.h"

#include <algorithm>
#include <limits>

#include "engine/world.h"
#include "game/common/pole_kinds.h"

namespace game {
namespace {

// Sums are formed in 64 bits: a payment near the 32-bit limit must saturate at the ceiling rather than
// wrap around to a negative balance.
std::int32_t Limit(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, MoneyStats::kMaxMoney));
}

}  // namespace

MoneyStats& MoneyStats::Of(engine::World& world) { return world.runState().Get<MoneyStats>(); }

void MoneyStats::SetMoney(std::int32_t money) { ApplyMoney(money); }

void MoneyStats::ApplyMoney(std::int64_t money) {
  currentMoney_ = Limit(money);
  MoneyCountUpdated.Raise(currentMoney_);
  CheckMoney();
}

void MoneyStats::PayMoney(std::int32_t money) {
  PlayerPayed.Raise(money);
  ApplyMoney(std::int64_t{currentMoney_} + money);
  moneyEarned_ = Limit(money);
}

void MoneyStats::Charge(std::int32_t money) {
  if (currentMoney_ < money) return;
  PlayerCharged.Raise(money);
  // Counted before the new balance is announced: a charge that runs the money out opens the summary,
  // which must show it among the costs.
  SetSpentMoneyCount(money);
  ApplyMoney(std::int64_t{currentMoney_} - money);
}

void MoneyStats::SetSpentMoneyCount(std::int32_t money) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  moneySpent_ =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{moneySpent_} + money, lo, hi));
}

void MoneyStats::CheckMoney() {
  if (holds_ > 0) {
    checkHeld_ = true;
    return;
  }
  // Not even the cheapest pole can be paid for.
  if (currentMoney_ < kPoleKinds.front().price) RunOutOfMoney.Raise();
}

MoneyStats::DeferredMoneyCheck::~DeferredMoneyCheck() {
  if (--ledger_.holds_ > 0 || !ledger_.checkHeld_) return;
  ledger_.checkHeld_ = false;
  ledger_.CheckMoney();
}

}  // namespace game
