#pragma once
// Switches the map's panels with the order flow, sets up the money, progress and profit texts, and owns
// the touch blocker that holds the pointer input for a moment when an order begins.
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace engine {
class ComponentRegistry;
class Object;
}  // namespace engine

namespace game {

class OrderController;
class MoneyCounter;
class OrderProgress;
class ProfitDisplay;

class UIManager : public engine::Component {
 public:
  /// Process-wide: false when the touch blocker goes up, true when it comes down. Subscribe with the
  /// subscriber's own lifetime so that a later map never reaches a destroyed listener.
  static inline engine::Event<bool> InputEnabled{"UIManager.InputEnabled"};

  /// How long the touch blocker stays up after an order begins, in seconds of game time.
  static constexpr double kTouchBlockerSeconds = 2.0;

  /// Subscribes to the order and money events and sets up the displays; once per map (later calls do
  /// nothing). Called by GameManager before the first order is generated.
  void Init();
  bool isInit() const { return _isInit; }

  /// Raises the touch blocker for kTouchBlockerSeconds (restarting the wait if it is up already) and
  /// raises InputEnabled(false). Does nothing without a blocker object.
  void EnableTouchBlocker();
  /// Lowers the touch blocker at once and raises InputEnabled(true).
  void DisableTouchBlocker();
  /// True while the blocker's routine is waiting.
  bool TouchBlockerRunning() const;

  /// The panels under their field names, in declaration order; null where the scene sets none. The
  /// objects belong to the scene.
  std::vector<std::pair<const char*, engine::Object*>> Panels() const;

  // Button operations: each opens or closes one panel; a panel that is not set is skipped.
  void OpenOrderPanel();
  void CloseOrderPanel();
  void OpenWinPanel();
  void CloseWinPanel();
  void OpenLosePanel();
  void CloseLosePanel();
  void OpenInGamePanel();
  void CloseInGamePanel();
  void OpenOrderCompletionPanel();
  void CloseOrderCompletionPanel();
  void OpenAreYouSurePanel();
  void CloseAreYouSurePanel();
  void OpenInteractionSwitchPanel();
  void CloseInteractionSwitchPanel();

  /// Registers "UIManager", its scene fields and its panel operations.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  void OnDisable() override;

 private:
  void OpenPanel(engine::Object* panel, bool open);
  // Shows or hides the blocker object (it is no panel: it goes up and down only with its routine).
  void SetTouchBlockerActive(bool active);
  void OnOrderGenerated();
  void OnOrderBegun();
  void OnOrderCompleted();
  void OnRunOutOfMoney();
  engine::Routine EnableTouchBlockerTemporary();

  engine::Object* _touchBlocker = nullptr;
  engine::Object* _winScreen = nullptr;
  engine::Object* _orderPanel = nullptr;
  engine::Object* _losePanel = nullptr;
  engine::Object* _orderCompletionPanel = nullptr;
  engine::Object* _inGamePanel = nullptr;
  engine::Object* _interactionSwitchPanel = nullptr;
  engine::Object* _areYouSurePanel = nullptr;
  OrderController* _orderController = nullptr;
  std::vector<MoneyCounter*> _moneyCounters;
  std::vector<OrderProgress*> _orderProgresses;
  ProfitDisplay* _profitDisplay = nullptr;
  engine::RoutineId _currentCoroutine = 0;  // 0: no routine
  bool _isInit = false;

  // The order controller is torn down with the map, possibly before this manager's disable step.
  engine::Handle<OrderController> orderControllerWatch_;
  engine::SubscriptionId generatedSubscription_ = 0;
  engine::SubscriptionId begunSubscription_ = 0;
  engine::SubscriptionId completedSubscription_ = 0;
  engine::SubscriptionId runOutOfMoneySubscription_ = 0;
};

}  // namespace game
