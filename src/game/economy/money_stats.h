#pragma once
// The money ledger: the player's money, what the current order has cost and the last payment. One per
// run: it lives in the World's run state, so it outlives every map of the run and a new World starts
// with an empty one. Its events are the game's static events and carry no state of their own.
#include <cstdint>

#include "game/economy/owned_event.h"

namespace engine {
class World;
}

namespace game {

class MoneyStats {
 public:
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

  /// The ledger of `world`'s run, made empty (no money, nothing spent) on first use. Owned by the world.
  static MoneyStats& Of(engine::World& world);

  /// An empty ledger; the game's is the one of its world (Of).
  MoneyStats() = default;
  MoneyStats(const MoneyStats&) = delete;
  MoneyStats& operator=(const MoneyStats&) = delete;

  /// The player's money, 0..kMaxMoney.
  std::int32_t CurrentMoney() const { return currentMoney_; }
  /// The sum of the charges since the current order was generated.
  std::int32_t MoneySpent() const { return moneySpent_; }
  /// The last sum paid to the player, limited to 0..kMaxMoney.
  std::int32_t MoneyEarned() const { return moneyEarned_; }

  /// Sets the money (limited) and announces it.
  void SetMoney(std::int32_t money);
  /// Pays a sum to the player.
  void PayMoney(std::int32_t money);
  /// Takes a sum if the player has it; otherwise nothing happens.
  void Charge(std::int32_t money);
  bool HasEnoughMoney(std::int32_t money) const { return currentMoney_ >= money; }
  /// Adds `money` to MoneySpent.
  void SetSpentMoneyCount(std::int32_t money);
  void ResetSpentMoneyCount() { moneySpent_ = 0; }

  /// While one is alive the ledger does not announce running out of money; when the last one ends the
  /// money is checked once. For a charge that a payment in the same move may make good (the pole that
  /// completes an order is charged before the order's reward is paid). `ledger` must outlive it.
  class DeferredMoneyCheck {
   public:
    explicit DeferredMoneyCheck(MoneyStats& ledger) : ledger_(ledger) { ++ledger_.holds_; }
    ~DeferredMoneyCheck();
    DeferredMoneyCheck(const DeferredMoneyCheck&) = delete;
    DeferredMoneyCheck& operator=(const DeferredMoneyCheck&) = delete;

   private:
    MoneyStats& ledger_;
  };

 private:
  // SetMoney's steps on a wide sum: limit, announce, check.
  void ApplyMoney(std::int64_t money);
  void CheckMoney();

  std::int32_t currentMoney_ = 0;
  std::int32_t moneySpent_ = 0;
  std::int32_t moneyEarned_ = 0;
  int holds_ = 0;
  bool checkHeld_ = false;
};

}  // namespace game
