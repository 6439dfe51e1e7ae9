#pragma once
// What the second map's two mode lessons share: on the overview of their order they wait for the player
// to zoom in, then point the screen hand at their mode button until that mode is selected.
#include "engine/core/event.h"
#include "game/common/game_types.h"
#include "game/tutorial/lesson.h"

namespace engine {
class Object;
}

namespace game {

class CameraZoomController;
class HandController;
class OrderController;
class TutorialTextPanel;

class SelectModeTutorial : public Lesson {
 public:
  /// The overview of a newly generated order: zoomed out beyond this value.
  static constexpr float kMinStartZoom = 48.0f;
  /// The hand shows once the camera is closer than this.
  static constexpr float kShowZoom = 15.0f;

  /// A lesson whose mode is already in force when it starts is done at once: the button of the
  /// selected mode ignores presses, so the player could never announce the switch it waits for.
  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  /// The orders have gone past this lesson's order while it waited.
  bool IsOvertaken() const override;

 protected:
  /// `completedOrders`: the lesson belongs to the order after that many completed ones. `showsButton`:
  /// the lesson makes its button visible when it starts and when it ends. References are scene
  /// components and objects, not owned.
  SelectModeTutorial(CameraZoomController* zoomController, OrderController* orderController,
                     HandController* handController, TutorialTextPanel* tutorialTextPanel,
                     engine::Object* button, InteractionMode mode, const char* tutorialText,
                     int completedOrders, bool showsButton);

 private:
  void ShowHand();
  void HideHand();
  void OnInteractionModeSwitched(InteractionMode mode);

  CameraZoomController* _zoomController;
  OrderController* _orderController;
  HandController* _handController;
  TutorialTextPanel* _tutorialTextPanel;
  engine::Object* _button;
  bool _isModeSwitched = false;
  const char* _tutorialText;
  bool _isHandShown = false;
  InteractionMode _mode;
  int _completedOrders;
  bool _showsButton;
  engine::SubscriptionId modeSubscription_ = 0;
  // Every map starts in the yellow mode, and each later change is announced.
  InteractionMode _modeInForce = InteractionMode::YellowPolePlant;
};

}  // namespace game
