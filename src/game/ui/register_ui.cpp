/*
 * Gathers the registration of the user interface's components in one function, which hands the
 * same registry to each class in turn. The names, scene fields and operations stay with the
 * classes, in their own static Register.
 */
#include "game/ui/register_ui.h"

#include "engine/registry/component_registry.h"
#include "game/ui/debug_text_displayer.h"
#include "game/ui/interaction_mode_switch_button.h"
#include "game/ui/map_score.h"
#include "game/ui/money_counter.h"
#include "game/ui/order_completion_data_panel.h"
#include "game/ui/order_count.h"
#include "game/ui/order_income.h"
#include "game/ui/order_panel_controller.h"
#include "game/ui/order_progress.h"
#include "game/ui/profit_display.h"
#include "game/ui/progress_view.h"
#include "game/ui/refusal_caption.h"
#include "game/ui/refusal_lessons.h"
#include "game/ui/scale_blob.h"
#include "game/ui/settings_panel.h"
#include "game/ui/sign_hover.h"
#include "game/ui/tutorial_text_panel.h"
#include "game/ui/ui_manager.h"

namespace game {

// A new component needs its include above and a call here, or this function leaves its type
// unregistered. No call uses the result of another.
void RegisterUiComponents(engine::ComponentRegistry& registry) {
  UIManager::Register(registry);
  MoneyCounter::Register(registry);
  OrderPanelController::Register(registry);
  OrderCount::Register(registry);
  OrderIncome::Register(registry);
  OrderProgress::Register(registry);
  // This registration marks the order controller field as required.
  ProfitDisplay::Register(registry);
  OrderCompletionDataPanel::Register(registry);
  InteractionModeSwitchButton::Register(registry);
  TutorialTextPanel::Register(registry);
  SignHover::Register(registry);
  ScaleBlob::Register(registry);
  SettingsPanel::Register(registry);
  DebugTextDisplayer::Register(registry);
  RefusalCaption::Register(registry);
  RefusalLessons::Register(registry);
  MapScore::Register(registry);
  ProgressView::Register(registry);
}

}  // namespace game
