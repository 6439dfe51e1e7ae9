#pragma once
// An empty lesson that no map uses: only its delay is defined.
#include "game/tutorial/i_tutorial.h"

namespace game {

/// Every member but Delay (1 second) and Name throws std::logic_error("NullTutorial: not implemented").
class NullTutorial : public ITutorial {
 public:
  const Condition& EndCondition() const override;
  const Condition& StartCondition() const override;
  float Delay() const override { return 1.0f; }
  void StartTutorial() override;
  void Tick() override;
  void EndTutorial() override;
  const char* Name() const override { return "NullTutorial"; }
};

}  // namespace game
