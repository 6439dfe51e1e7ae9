/*
 * Drives a queue of lessons, one at a time. Init fills the queue, drops the finished part and
 * takes the front lesson; Update then starts, ticks and ends it. Ending a lesson raises the count,
 * announces it and calls Next, which leaves no current lesson once the queue is empty.
 */
#include "game/tutorial/tutorial_controller.h"

#include "engine/world.h"
#include "game/economy/order_controller.h"
#include "game/tutorial/game_clock.h"

namespace game {

TutorialController::TutorialController() = default;
TutorialController::~TutorialController() = default;

// The count must be stored before RemoveFinished reads it, and Next must come last so that it
// takes the first unfinished lesson.
void TutorialController::Init(int finishedCount) {
  if (_orderController) {
    // Never unsubscribed: the controller lives as long as the map and its order controller.
    _orderController->OrderBegun.Subscribe(lifetime(), [this] { ResumeTutorial(); });
    _orderController->OrderCompleted.Subscribe(lifetime(), [this] { PauseTutorial(); });
  }
  _finishedCount = finishedCount;
  GenerateTutorials();
  RemoveFinished();
  Next();
}

void TutorialController::GenerateTutorials() { _tutorials = std::deque<std::unique_ptr<ITutorial>>(); }

void TutorialController::Next() {
  if (_tutorials.empty()) {
    _currentTutorial.reset();
    return;
  }
  _currentTutorial = std::move(_tutorials.front());
  _tutorials.pop_front();
}

// After a lesson ended at 10 s, one with a delay of 1 can start only past 11 s.
bool TutorialController::CanTransitionToNext() const {
  if (!_currentTutorial) return false;
  return MoreThanSecondsSince(_tutEndedTime, _currentTutorial->Delay(), world().time().time);
}

// With four lessons and a count of 2, two get their end step and the third stays in front. The
// length is read beforehand because popping shrinks the queue.
void TutorialController::RemoveFinished() {
  const std::size_t length = _tutorials.size();
  for (std::size_t i = 0; i < length && static_cast<long long>(i) < _finishedCount; ++i) {
    std::unique_ptr<ITutorial> skipped = std::move(_tutorials.front());
    _tutorials.pop_front();
    skipped->EndTutorial();
  }
}

// A lesson can start, tick and end in a single call. Being overtaken matters only before the
// start; a running lesson ends by its own condition.
void TutorialController::Update() {
  if (!_currentTutorial) return;
  if (!_tutorStarted && _currentTutorial->IsOvertaken()) {
    PassOverOvertaken();
    return;
  }
  if (_currentTutorial->StartCondition()() && !_tutorStarted && CanTransitionToNext()) {
    _currentTutorial->StartTutorial();
    _tutorStarted = true;
  }
  if (_tutorStarted) _currentTutorial->Tick();
  if (_currentTutorial->EndCondition()() && _tutorStarted) EndTutorial();
}

void TutorialController::EnqueueTutorial(std::unique_ptr<ITutorial> tutorial) {
  if (tutorial) _tutorials.push_back(std::move(tutorial));
}

// Listeners are told before Next, so during the event the finished lesson is still the current
// one.
void TutorialController::EndTutorial() {
  _currentTutorial->EndTutorial();
  _tutorStarted = false;
  _finishedCount += 1;
  _tutEndedTime = world().time().time;
  FinishedCountChanged.Raise(_finishedCount);
  Next();
}

// `_tutEndedTime` stays unchanged, so the next lesson's delay still counts from the last one
// played.
void TutorialController::PassOverOvertaken() {
  while (_currentTutorial && _currentTutorial->IsOvertaken()) {
    _currentTutorial->EndTutorial();
    _finishedCount += 1;
    FinishedCountChanged.Raise(_finishedCount);
    Next();
  }
}

void TutorialController::Register(engine::ComponentRegistry& registry) {
  auto type = registry.Register<TutorialController>("TutorialController");
  RegisterBaseFields(type);
}

}  // namespace game
