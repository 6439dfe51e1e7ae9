#pragma once
// Runs the lessons of one map one after another: the front lesson of the queue starts once its start
// condition holds and its delay has passed since the last lesson ended, ticks every frame and ends when
// its end condition holds. Lessons finished on an earlier visit are skipped through their end step.
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/event.h"
#include "engine/registry/component_registry.h"
#include "engine/scene/component.h"
#include "game/tutorial/i_tutorial.h"

namespace game {

class OrderController;

/// Holds no lesson of its own: the map controllers fill the queue in GenerateTutorials. Owns the queued
/// lessons and the current one.
class TutorialController : public engine::Component {
 public:
  /// Raised with the new finished count each time a lesson ends in play (never for skipped lessons).
  engine::Event<std::int32_t> FinishedCountChanged{"TutorialController.FinishedCountChanged"};

  TutorialController();
  ~TutorialController() override;

  /// Once per map, from the tutorial save handler, with the saved number of finished lessons: hooks the
  /// order events, builds the lessons, skips the finished ones and takes up the first of the rest.
  virtual void Init(int finishedCount);
  /// The base makes a new, empty queue; map controllers call it first and then enqueue their lessons.
  virtual void GenerateTutorials();
  /// The front lesson becomes current; none when the queue is empty.
  virtual void Next();
  /// Hooked to OrderCompleted and OrderBegun; nothing pauses a lesson, so both do nothing.
  virtual void PauseTutorial() {}
  virtual void ResumeTutorial() {}
  /// The current lesson's delay has passed since the last lesson ended (strictly).
  virtual bool CanTransitionToNext() const;
  /// Ends min(queue length, finished count) lessons from the front without starting them.
  virtual void RemoveFinished();

  /// The lesson waiting to start or running; null when idle. Owned by this controller.
  ITutorial* CurrentTutorial() const { return _currentTutorial.get(); }
  /// The current lesson has been started and not yet ended.
  bool TutorStarted() const { return _tutorStarted; }
  /// Lessons of this map finished so far, the restored ones included.
  std::int32_t FinishedCount() const { return _finishedCount; }
  /// Game time in seconds at which the last lesson ended; 0 before the first.
  double TutEndedTime() const { return _tutEndedTime; }
  /// Lessons still in the queue behind the current one.
  std::size_t QueuedCount() const { return _tutorials.size(); }
  /// The map's order controller (scene-set, not owned); null when the scene sets none.
  OrderController* orderController() const { return _orderController; }

  /// Registers "TutorialController" with its scene field `_orderController`.
  static void Register(engine::ComponentRegistry& registry);

 protected:
  /// The per-frame step: start, tick and end the current lesson as its conditions allow.
  void Update() override;
  /// Adds a lesson at the back of the queue; for GenerateTutorials.
  void EnqueueTutorial(std::unique_ptr<ITutorial> tutorial);
  /// The base's scene field, for the registrations of the map controllers (which include the order
  /// controller's header).
  template <class T>
  static engine::TypeBuilder<T>& RegisterBaseFields(engine::TypeBuilder<T>& type) {
    return type.Field("_orderController", &TutorialController::_orderController).Required();
  }

  OrderController* _orderController = nullptr;
  std::deque<std::unique_ptr<ITutorial>> _tutorials;

 private:
  // Ends the current lesson in play: counted, announced, and the next one taken up.
  void EndTutorial();
  // Passes over waiting lessons whose order has gone by: counted like finished ones, but with no pause
  // after them, since nothing of them was shown.
  void PassOverOvertaken();

  std::unique_ptr<ITutorial> _currentTutorial;
  bool _tutorStarted = false;
  // Game time read from the engine as double; a float would lose whole frames after some hours of play.
  double _tutEndedTime = 0.0;
  std::int32_t _finishedCount = 0;
};

}  // namespace game
