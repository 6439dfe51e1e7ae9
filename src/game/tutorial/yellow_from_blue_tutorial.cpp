/*
 * Guides the player in stretching a yellow line from a blue pole to the houses of the third order.
 * StartTutorial picks the pole, places the marker and builds the path; the first Tick starts the
 * hand and text. From then on each OrderUpdated moves the marker to the next house without power
 * and restarts the walk. Completing the order, or finding no blue pole, ends the lesson.
 */
#include "game/tutorial/yellow_from_blue_tutorial.h"

#include "game/common/string_container.h"
#include "game/economy/building.h"
#include "game/economy/order_controller.h"
#include "game/network/electric_pole.h"
#include "game/network/electric_pole_pool.h"
#include "game/tutorial/hand_controller.h"
#include "game/ui/tutorial_text_panel.h"

namespace game {
namespace {

// The lesson runs through the order after the second one.
constexpr int kItsOrder = 2;

}  // namespace

YellowFromBlueTutorial::YellowFromBlueTutorial(HandController* handController, ElectricPolePool* pool,
                                               OrderController* orderController,
                                               TutorialTextPanel* tutorialTextPanel,
                                               engine::Transform* dummyTransform)
    : Lesson(0.0f),
      _handController(handController),
      _orderController(orderController),
      _tutorialTextPanel(tutorialTextPanel),
      _pool(pool),
      _tutorialText(StringContainer::AttachYellowToBlueTutorialText),
      _dummy(dummyTransform) {
  _startCondition = [this] { return _orderController->CompletedOrdersCount() == kItsOrder; };
  // Starts at two completed orders and ends at three, unless `_forceEnd` is set first.
  _endCondition = [this] { return _orderController->CompletedOrdersCount() == kItsOrder + 1 || _forceEnd; };
}

bool YellowFromBlueTutorial::IsOvertaken() const {
  return _orderController->CompletedOrdersCount() > kItsOrder;
}

void YellowFromBlueTutorial::StartTutorial() {
  _forceEnd = false;
  ElectricPole* bluePole = _pool->GetPoleByType(PoleType::Blue);
  if (!bluePole) {
    // Nothing to stretch from: the lesson ends in this same frame.
    _forceEnd = true;
    return;
  }
  // Without a target the marker stays where it is, and the path still ends at it.
  if (engine::Transform* target = _orderController->OrderTarget()) PutMarkerAbove(*target);
  _to = _dummy;
  _from = &bluePole->transform();
  _wayPoints = {_from, _to};
  _isZoomedIn = false;
  updatedSubscription_ =
      _orderController->OrderUpdated.Subscribe(lifetime(), [this](OrderData data) { UpdateTo(data); });
}

// No zoom is read here: `_isZoomedIn` only makes the body run once per start, and later changes to
// the walk come from UpdateTo.
void YellowFromBlueTutorial::Tick() {
  if (_isZoomedIn) return;
  _handController->object().SetActive(true);
  _handController->MoveBetweenPoints(_wayPoints);
  _tutorialTextPanel->ShowText(_tutorialText);
  _isZoomedIn = true;
}

// The event's data is not used; the target is looked up afresh from the current order. The path
// keeps the same two transforms, so only the marker's position changes, and the running walk is
// stopped before the new one begins.
void YellowFromBlueTutorial::UpdateTo(OrderData) {
  engine::Transform* target = GetCurrentTargetTransform();
  // Every house is being powered: the walk is left as it is until the order's completion ends the lesson.
  if (!target) return;
  PutMarkerAbove(*target);
  _to = _dummy;
  _wayPoints = {_from, _to};
  _handController->StopMoveBetweenPoints();
  _handController->MoveBetweenPoints(_wayPoints);
}

// Takes the first match in the order's own list, not the nearest: with the first of three houses
// powered, the second is returned. Null entries are passed over.
engine::Transform* YellowFromBlueTutorial::GetCurrentTargetTransform() const {
  const Order* order = _orderController->CurrentOrder();
  if (!order) return nullptr;
  for (Building* building : order->BuildingsToPower())
    if (building && !building->IsBeingPowered()) return &building->transform();
  return nullptr;
}

// A house at height 0 puts the marker at height 2.
void YellowFromBlueTutorial::PutMarkerAbove(engine::Transform& target) {
  _dummy->SetPosition(target.position() + engine::Vec3(0.0f, kAboveHouse, 0.0f));
}

// May run without a start, when the lesson is skipped or overtaken, so it cannot rely on a pole or
// path having been set.
void YellowFromBlueTutorial::EndTutorial() {
  _handController->StopMoveBetweenPoints();
  _handController->object().SetActive(false);
  _tutorialTextPanel->HideText();
  _orderController->OrderUpdated.Unsubscribe(updatedSubscription_);
  updatedSubscription_ = 0;
}

}  // namespace game
