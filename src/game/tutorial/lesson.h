#pragma once
// What every lesson of the two maps shares: its two conditions, its delay and the lifetime that ends
// its event subscriptions when the lesson goes.
#include "engine/core/lifetime.h"
#include "game/tutorial/i_tutorial.h"

namespace game {

class Lesson : public ITutorial {
 public:
  const Condition& EndCondition() const override { return _endCondition; }
  const Condition& StartCondition() const override { return _startCondition; }
  float Delay() const override { return _delay; }

 protected:
  explicit Lesson(float delay) : _delay(delay) {}
  /// Owner of the lesson's subscriptions: a lesson destroyed with its map is never called back.
  const engine::Lifetime& lifetime() const { return lifetime_; }

  Condition _endCondition;
  Condition _startCondition;

 private:
  float _delay;
  engine::Lifetime lifetime_;
};

}  // namespace game
