#pragma once
// Second-map lesson 4, through the third order: the hand walks from a standing blue pole to 2 units
// above the next house of the order still to be powered, until the order is completed. Without a blue
// pole in place the lesson ends as it starts.
#include <vector>

#include "engine/core/event.h"
#include "game/common/game_types.h"
#include "game/tutorial/lesson.h"

namespace engine {
class Transform;
}

namespace game {

class ElectricPolePool;
class HandController;
class OrderController;
class TutorialTextPanel;

class YellowFromBlueTutorial : public Lesson {
 public:
  /// The walk ends this high above the house, in world units.
  static constexpr float kAboveHouse = 2.0f;

  /// `dummyTransform` is the target marker the lesson moves over the houses (a scene transform, not
  /// owned); the other references are scene components, not owned.
  YellowFromBlueTutorial(HandController* handController, ElectricPolePool* pool,
                         OrderController* orderController, TutorialTextPanel* tutorialTextPanel,
                         engine::Transform* dummyTransform);

  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  /// The third order was completed before the lesson could start.
  bool IsOvertaken() const override;
  const char* Name() const override { return "YellowFromBlueTutorial"; }

  /// The hand's path: the blue pole, then the marker; empty before the lesson found a blue pole.
  const std::vector<engine::Transform*>& WayPoints() const { return _wayPoints; }

 private:
  void UpdateTo(OrderData data);
  // The first building of the current order that is not being powered; null when there is none.
  engine::Transform* GetCurrentTargetTransform() const;
  void PutMarkerAbove(engine::Transform& target);

  HandController* _handController;
  std::vector<engine::Transform*> _wayPoints;
  OrderController* _orderController;
  TutorialTextPanel* _tutorialTextPanel;
  ElectricPolePool* _pool;
  const char* _tutorialText;
  bool _isZoomedIn = false;
  bool _forceEnd = false;
  engine::Transform* _to = nullptr;
  engine::Transform* _from = nullptr;
  engine::Transform* _dummy;
  engine::SubscriptionId updatedSubscription_ = 0;
};

}  // namespace game
