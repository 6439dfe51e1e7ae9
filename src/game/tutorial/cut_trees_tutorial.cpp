#include "game/tutorial/cut_trees_tutorial.h"

#include "engine/scene/object.h"
#include "game/camera/camera_zoom_controller.h"
#include "game/common/string_container.h"
#include "game/economy/order_controller.h"
#include "game/network/interaction_controller.h"
#include "game/trees/interactive_tree.h"
#include "game/tutorial/hand_controller.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {

CutTreesTutorial::CutTreesTutorial(OrderController* orderController,
                                   InteractionController* interactionController,
                                   HandController* handController, engine::Transform* treePosition,
                                   engine::Object* uiButton, CameraZoomController* zoom,
                                   TutorialTextPanel* tutorialTextPanel)
    : Lesson(1.0f),
      _orderController(orderController),
      _interactionController(interactionController),
      _handController(handController),
      _treePosition(treePosition),
      _uiButton(uiButton),
      _tutorialTextPanel(tutorialTextPanel),
      _selectChainsawText(StringContainer::SelectChainsawTutorialText),
      _cutTreeText(StringContainer::CutTreeTutorialText),
      _zoom(zoom) {
  _startCondition = [this] {
    const Order* current = _orderController->CurrentOrder();
    // A map with fewer orders never reaches the lesson's order.
    const auto& orders = _orderController->Orders();
    // The size is checked before the element is touched. The orders are compared by address, so
    // CurrentOrder has to point into the same list that Orders returns.
    const bool onItsOrder = current && orders.size() > kOrderIndex && current == &orders[kOrderIndex];
    return onItsOrder && _zoom->CurrentZoomValue() > kMinStartZoom && !_isFinished;
  };
  _endCondition = [this] { return IsCuttingATree(); };
}

void CutTreesTutorial::StartTutorial() {
  // The count to compare with later, so trees cut before the lesson do not end it. If 3 were cut
  // by now, a count of 4 ends it.
  _treesCutAtStart = _interactionController->TreesCut();
  HideHand();
  _uiButton->SetActive(true);
}

void CutTreesTutorial::Tick() {
  const float zoom = _zoom->CurrentZoomValue();
  const bool sawSelected = _interactionController->CurrentMode() == InteractionMode::TreeCut;
  if (!_isHandShown && zoom <= kShowZoom) {
    ShowHand();
    ShowCaption(sawSelected);
    _isHandShown = true;
  } else if (zoom > kHideZoom) {
    HideHand();
    _isHandShown = false;
    _tutorialTextPanel->HideText();
    _shownCaption = nullptr;
    _handController->StopHover();
  } else if (_isHandShown) {
    // The caption says the next step: once the chainsaw is in hand, what to cut with it (and back to
    // picking it up if the player switches away).
    ShowCaption(sawSelected);
  }
  if (sawSelected) {
    if (_isHandShown) {
      _handController->StopHover();
      _handController->SetChainsawState(true);
    }
  } else if (_isHandShown) {
    _handController->HoverOverButton(_uiButton);
    _handController->SetChainsawState(false);
  }
  if (IsCuttingATree()) _isFinished = true;
}

void CutTreesTutorial::ShowCaption(bool sawSelected) {
  const char* caption = sawSelected ? _cutTreeText : _selectChainsawText;
  if (caption == _shownCaption) return;
  _tutorialTextPanel->ShowText(caption);
  _shownCaption = caption;
}

void CutTreesTutorial::EndTutorial() {
  HideHand();
  _tutorialTextPanel->HideText();
  _uiButton->SetActive(true);
  _isFinished = true;
}

void CutTreesTutorial::ShowHand() {
  _handController->SetNewGoalPosition(_treePosition->position(), true);
  _handController->object().SetActive(true);
  _handController->SetChainsawState(true);
}

void CutTreesTutorial::HideHand() { _handController->object().SetActive(false); }

// The cast gives null both when nothing is held and when the held object is not a tree, so neither
// counts as cutting.
bool CutTreesTutorial::IsCuttingATree() const {
  // The router holds a tree only while the player presses an uncut tree in chainsaw mode; a press
  // released in the frame it came is seen through the router's count of cuts.
  return dynamic_cast<InteractiveTree*>(_interactionController->CurrentInteractive()) != nullptr ||
         _interactionController->TreesCut() != _treesCutAtStart;
}

}  // namespace game
