#pragma once
// First-map lesson 4: select the chainsaw and cut a tree, on the map's third order. The hand shows
// while the camera is close, over the chainsaw button until the chainsaw is selected and over the tree
// after that; the lesson ends when the player starts cutting a tree.
#include <cstdint>

#include "game/tutorial/lesson.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game {

class CameraZoomController;
class HandController;
class InteractionController;
class OrderController;
class TutorialTextPanel;

class CutTreesTutorial : public Lesson {
 public:
  /// The lesson belongs to this entry of the map's order list (the third order).
  static constexpr int kOrderIndex = 2;
  /// The lesson starts over the order's overview: zoomed out beyond this value.
  static constexpr float kMinStartZoom = 40.0f;
  /// The hand shows at this zoom value or closer, and hides beyond kHideZoom; between the two nothing
  /// changes, so the hand does not flicker at one threshold.
  static constexpr float kShowZoom = 15.0f;
  static constexpr float kHideZoom = 20.0f;

  /// References are scene components and objects, not owned.
  CutTreesTutorial(OrderController* orderController, InteractionController* interactionController,
                   HandController* handController, engine::Transform* treePosition, engine::Object* uiButton,
                   CameraZoomController* zoom, TutorialTextPanel* tutorialTextPanel);

  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  const char* Name() const override { return "CutTreesTutorial"; }

 private:
  void ShowHand();
  void HideHand();
  bool IsCuttingATree() const;
  // Shows the caption for the step the player is at, unless it is already shown.
  void ShowCaption(bool sawSelected);

  OrderController* _orderController;
  InteractionController* _interactionController;
  HandController* _handController;
  engine::Transform* _treePosition;
  engine::Object* _uiButton;
  TutorialTextPanel* _tutorialTextPanel;
  const char* _selectChainsawText;
  const char* _cutTreeText;
  CameraZoomController* _zoom;
  // Trees the router had cut when the lesson started.
  std::uint32_t _treesCutAtStart = 0;
  bool _isHandShown = false;
  bool _isFinished = false;
  // The caption on the panel while the hand is shown; null while it is hidden.
  const char* _shownCaption = nullptr;
};

}  // namespace game
