#pragma once
// The money ledger: the player's money, what the current order has cost and the last payment.
// Process-wide: it outlives every map.
#include <cstdint>

#include "game/economy/owned_event.h"

namespace game {

class MoneyStats {
 public:
  MoneyStats() = delete;

  /// Money and payments are limited to 0..kMaxMoney.
  static constexpr std::int32_t kMaxMoney = 999999;

  /// The new current money, after every change of it.
  inline static OwnedEvent<MoneyStats, std::int32_t> MoneyCountUpdated{"MoneyStats.MoneyCountUpdated"};
  /// The sum paid to the player (as passed in), before it is added.
  inline static OwnedEvent<MoneyStats, std::int32_t> PlayerPayed{"MoneyStats.PlayerPayed"};
  /// The sum charged, before it is taken.
  inline static OwnedEvent<MoneyStats, std::int32_t> PlayerCharged{"MoneyStats.PlayerCharged"};
  /// After every change that leaves the money below the yellow pole's price.
  inline static OwnedEvent<MoneyStats> RunOutOfMoney{"MoneyStats.RunOutOfMoney"};

  /// The player's money, 0..kMaxMoney.
  static std::int32_t CurrentMoney() { return currentMoney_; }
  /// The sum of the charges since the current order was generated.
  static std::int32_t MoneySpent() { return moneySpent_; }
  /// The last sum paid to the player, limited to 0..kMaxMoney.
  static std::int32_t MoneyEarned() { return moneyEarned_; }

  /// Sets the money (limited) and announces it.
  static void SetMoney(std::int32_t money);
  /// Pays a sum to the player.
  static void PayMoney(std::int32_t money);
  /// Takes a sum if the player has it; otherwise nothing happens.
  static void Charge(std::int32_t money);
  static bool HasEnoughMoney(std::int32_t money) { return currentMoney_ >= money; }
  /// Adds `money` to MoneySpent.
  static void SetSpentMoneyCount(std::int32_t money);
  static void ResetSpentMoneyCount() { moneySpent_ = 0; }

  /// While one is alive the ledger does not announce running out of money; when the last one ends the
  /// money is checked once. For a charge that a payment in the same move may make good (the pole that
  /// completes an order is charged before the order's reward is paid).
  class DeferredMoneyCheck {
   public:
    DeferredMoneyCheck() { ++holds_; }
    ~DeferredMoneyCheck();
    DeferredMoneyCheck(const DeferredMoneyCheck&) = delete;
    DeferredMoneyCheck& operator=(const DeferredMoneyCheck&) = delete;
  };

 private:
  // SetMoney's steps on a wide sum: limit, announce, check.
  static void ApplyMoney(std::int64_t money);
  static void CheckMoney();

  inline static std::int32_t currentMoney_ = 0;
  inline static std::int32_t moneySpent_ = 0;
  inline static std::int32_t moneyEarned_ = 0;
  inline static int holds_ = 0;
  inline static bool checkHeld_ = false;
};

}  // namespace game
