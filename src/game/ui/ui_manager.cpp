/*
 * Turns order and money events into panel visibility. Init subscribes once, then sets up the
 * displays it was given. A generated order clears the result panels and shows the offer, a begun
 * order swaps the offer for the in-game panel and raises the touch blocker, and completion or a
 * money shortage opens the win or lose panel with the completion panel. OnDisable drops the
 * subscriptions. The blocker is timed by a routine whose id is kept in _currentCoroutine, and
 * listeners follow it through InputEnabled.
 */
#include "game/ui/ui_manager.h"

#include "engine/core/trace.h"
#include "engine/platform/prefs.h"
#include "engine/registry/component_registry.h"
#include "engine/world.h"
#include "game/economy/money_stats.h"
#include "game/economy/order_controller.h"
#include "game/flow/analytics.h"
#include "game/ui/money_counter.h"
#include "game/ui/order_progress.h"
#include "game/ui/profit_display.h"

namespace game {

void UIManager::Init() {
  // A second pass would add a second set of handlers and overwrite the ids that OnDisable needs to
  // remove the first set.
  if (_isInit) return;
  if (_orderController) {
    orderControllerWatch_ = engine::Handle<OrderController>(_orderController);
    generatedSubscription_ =
        _orderController->OrderGenerated.Subscribe(lifetime(), [this] { OnOrderGenerated(); });
    begunSubscription_ = _orderController->OrderBegun.Subscribe(lifetime(), [this] { OnOrderBegun(); });
    completedSubscription_ =
        _orderController->OrderCompleted.Subscribe(lifetime(), [this] { OnOrderCompleted(); });
  }
  runOutOfMoneySubscription_ = MoneyStats::RunOutOfMoney.Subscribe(lifetime(), [this] { OnRunOutOfMoney(); });
  for (MoneyCounter* counter : _moneyCounters)
    if (counter) counter->InitMoneyCounter();
  for (OrderProgress* progress : _orderProgresses)
    if (progress) progress->Init();
  if (_profitDisplay) _profitDisplay->Init();
  _isInit = true;
}

// Leaves _isInit true, so a call to Init after a disable does not subscribe again.
void UIManager::OnDisable() {
  if (OrderController* controller = orderControllerWatch_.get()) {
    controller->OrderGenerated.Unsubscribe(generatedSubscription_);
    controller->OrderBegun.Unsubscribe(begunSubscription_);
    controller->OrderCompleted.Unsubscribe(completedSubscription_);
  }
  // The ledger outlives the map: a later map's money shortage must not open this map's panels.
  MoneyStats::RunOutOfMoney.Unsubscribe(runOutOfMoneySubscription_);
}

// [SECTION] Reactions to the order flow and the ledger

void UIManager::OnOrderGenerated() {
  // Both result panels are closed, since this handler is not told whether the last order was won
  // or lost.
  CloseInGamePanel();
  CloseOrderCompletionPanel();
  CloseWinPanel();
  CloseLosePanel();
  OpenOrderPanel();
  CloseInteractionSwitchPanel();
}

void UIManager::OnOrderBegun() {
  CloseOrderPanel();
  OpenInGamePanel();
  EnableTouchBlocker();
  OpenInteractionSwitchPanel();
}

// The in-game panel stays up beneath the win screen until the next order clears the screen.
void UIManager::OnOrderCompleted() {
  OpenWinPanel();
  OpenOrderCompletionPanel();
  CloseInteractionSwitchPanel();
}

void UIManager::OnRunOutOfMoney() {
  // The same level number as the start report of the order being played.
  if (Analytics* analytics = Analytics::Instance(world())) {
    // With 3 completed orders stored, the failure is reported for level 4; with nothing stored,
    // for level 1.
    int completed = world().prefs().GetInt(OrderController::kOrdersCompleteKey, 0);
    analytics->LevelEvent(completed + 1, LevelState::fail);
  }
  OpenLosePanel();
  OpenOrderCompletionPanel();
}

// [SECTION] Touch blocker

void UIManager::EnableTouchBlocker() {
  // Leaving before the event matters: with no blocker no routine starts, so nothing would raise
  // InputEnabled(true) after the wait.
  if (!_touchBlocker) return;
  // Raising it again while it is up counts the wait again from now.
  if (_currentCoroutine != 0) StopRoutine(_currentCoroutine);
  // The new id replaces the stopped one, so DisableTouchBlocker and TouchBlockerRunning refer to
  // the latest wait.
  _currentCoroutine = StartRoutine(EnableTouchBlockerTemporary());
  InputEnabled.Raise(false);
}

engine::Routine UIManager::EnableTouchBlockerTemporary() {
  SetTouchBlockerActive(true);
  co_yield engine::Wait::Seconds(kTouchBlockerSeconds);
  DisableTouchBlocker();
}

void UIManager::DisableTouchBlocker() {
  // Reached from outside to cut the wait short, or from the routine's own last step, where
  // StopRoutine is called on the very routine that is executing. Clearing the id keeps later calls
  // from stopping a finished one.
  if (_currentCoroutine != 0) {
    StopRoutine(_currentCoroutine);
    _currentCoroutine = 0;
  }
  // Runs even when no wait is held, so a repeated call raises InputEnabled(true) again.
  SetTouchBlockerActive(false);
  InputEnabled.Raise(true);
}

void UIManager::SetTouchBlockerActive(bool active) {
  if (!_touchBlocker) return;
  // Compared before SetActive, which would make the two values equal; a call that changes nothing
  // leaves no trace record.
  if (_touchBlocker->activeSelf() != active && engine::trace::Active())
    engine::trace::Record("ui", active ? "open" : "close", {{"panel", _touchBlocker->Path()}});
  _touchBlocker->SetActive(active);
}

bool UIManager::TouchBlockerRunning() const {
  // DisableTouchBlocker is what resets the id, so a routine ended in another way would leave it
  // nonzero; the scheduler is therefore asked too.
  return _currentCoroutine != 0 && world().routines().IsRunning(_currentCoroutine);
}

// [SECTION] Panels

void UIManager::OpenPanel(engine::Object* panel, bool open) {
  if (!panel) return;
  // Closing a panel that is already closed records nothing, though SetActive is still called. The
  // path is built only while tracing is active.
  if (panel->activeSelf() != open && engine::trace::Active())
    engine::trace::Record("ui", open ? "open" : "close", {{"panel", panel->Path()}});
  panel->SetActive(open);
}

// This and the functions below fix both arguments of OpenPanel, which gives Register functions
// without parameters to bind as operations.
void UIManager::OpenOrderPanel() { OpenPanel(_orderPanel, true); }
void UIManager::CloseOrderPanel() { OpenPanel(_orderPanel, false); }
void UIManager::OpenWinPanel() { OpenPanel(_winScreen, true); }
void UIManager::CloseWinPanel() { OpenPanel(_winScreen, false); }
void UIManager::OpenLosePanel() { OpenPanel(_losePanel, true); }
void UIManager::CloseLosePanel() { OpenPanel(_losePanel, false); }
void UIManager::OpenInGamePanel() { OpenPanel(_inGamePanel, true); }
void UIManager::CloseInGamePanel() { OpenPanel(_inGamePanel, false); }
void UIManager::OpenOrderCompletionPanel() { OpenPanel(_orderCompletionPanel, true); }
void UIManager::CloseOrderCompletionPanel() { OpenPanel(_orderCompletionPanel, false); }
void UIManager::OpenAreYouSurePanel() { OpenPanel(_areYouSurePanel, true); }
void UIManager::CloseAreYouSurePanel() { OpenPanel(_areYouSurePanel, false); }
void UIManager::OpenInteractionSwitchPanel() { OpenPanel(_interactionSwitchPanel, true); }
void UIManager::CloseInteractionSwitchPanel() { OpenPanel(_interactionSwitchPanel, false); }

// Builds a new vector on each call. The names are string literals, so their pointers stay valid
// after the vector is gone.
std::vector<std::pair<const char*, engine::Object*>> UIManager::Panels() const {
  return {{"_touchBlocker", _touchBlocker},
          {"_winScreen", _winScreen},
          {"_orderPanel", _orderPanel},
          {"_losePanel", _losePanel},
          {"_orderCompletionPanel", _orderCompletionPanel},
          {"_inGamePanel", _inGamePanel},
          {"_interactionSwitchPanel", _interactionSwitchPanel},
          {"_areYouSurePanel", _areYouSurePanel}};
}

// The touch blocker's functions are not among the operations, so only panel functions can be
// reached by these names.
void UIManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<UIManager>("UIManager")
      .Field("_touchBlocker", &UIManager::_touchBlocker)
      .Field("_winScreen", &UIManager::_winScreen)
      .Field("_orderPanel", &UIManager::_orderPanel)
      .Field("_losePanel", &UIManager::_losePanel)
      .Field("_orderCompletionPanel", &UIManager::_orderCompletionPanel)
      .Field("_inGamePanel", &UIManager::_inGamePanel)
      .Field("_interactionSwitchPanel", &UIManager::_interactionSwitchPanel)
      .Field("_areYouSurePanel", &UIManager::_areYouSurePanel)
      .Field("_orderController", &UIManager::_orderController)
      .Required()
      .Field("_moneyCounters", &UIManager::_moneyCounters)
      .Field("_orderProgresses", &UIManager::_orderProgresses)
      .Field("_profitDisplay", &UIManager::_profitDisplay)
      .Operation("OpenOrderPanel", &UIManager::OpenOrderPanel)
      .Operation("CloseOrderPanel", &UIManager::CloseOrderPanel)
      .Operation("OpenWinPanel", &UIManager::OpenWinPanel)
      .Operation("CloseWinPanel", &UIManager::CloseWinPanel)
      .Operation("OpenLosePanel", &UIManager::OpenLosePanel)
      .Operation("CloseLosePanel", &UIManager::CloseLosePanel)
      .Operation("OpenInGamePanel", &UIManager::OpenInGamePanel)
      .Operation("CloseInGamePanel", &UIManager::CloseInGamePanel)
      .Operation("OpenOrderCompletionPanel", &UIManager::OpenOrderCompletionPanel)
      .Operation("CloseOrderCompletionPanel", &UIManager::CloseOrderCompletionPanel)
      .Operation("OpenAreYouSurePanel", &UIManager::OpenAreYouSurePanel)
      .Operation("CloseAreYouSurePanel", &UIManager::CloseAreYouSurePanel)
      .Operation("OpenInteractionSwitchPanel", &UIManager::OpenInteractionSwitchPanel)
      .Operation("CloseInteractionSwitchPanel", &UIManager::CloseInteractionSwitchPanel);
}

}  // namespace game
